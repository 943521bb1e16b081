#pragma once
#include <memory>
#include <vector>

#include "game/assets/HumanoidRig.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Prefab.h"

namespace qv {

/// The city's pedestrians: three everyday looks, each a template the traffic
/// spawner copies onto the pavements. A copy is tagged "Human" on the pedestrian
/// layer and carries its walk-mesh agent, the character mover, the walking
/// behaviour, health (the hero can hurt it), a voice, the far-object check and a
/// ragdoll: a body ("Ragdoll", holding the rig from the hips down) that lies
/// kinematic with its collider off until the pedestrian is knocked down.
class PedestrianTemplates {
public:
    /// metres per second a pedestrian strolls at
    static constexpr float kWalkSpeed = 1.4f;
    /// kg of the ragdoll's body
    static constexpr float kRagdollMass = 70.0f;

    /// The three templates, ready for the traffic registry's `humansPrefabs`, in look order
    /// ("Pedestrian_0".."Pedestrian_2").
    static const std::vector<Prefab>& All();
    static const std::vector<HeroLook>& Looks();
    /// Entry 0: a gasp; entry 1: the cry of a fall.
    static const std::vector<std::shared_ptr<AudioClip>>& DeathSounds();
    /// The pedestrians' animation states: "Grounded" shows standing, walking or
    /// running by "Forward"; "Turn", "Crouch", "OnGround" and "Jump" are taken too.
    static std::shared_ptr<AnimatorController> Controller();
};

}  // namespace qv
