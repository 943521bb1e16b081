#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/assets/HumanoidRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace qv {

class Animator;
class CharacterController;
class DamageManager;
class EnemyManager;
class EnemyScript;
class GameObject;
class ParticleSystem;
class Transform;

/// What FighterBuilder::Build put on a fighter.
struct FighterParts {
    GameObject* object = nullptr;
    EnemyScript* script = nullptr;
    DamageManager* health = nullptr;
    Animator* animator = nullptr;
    CharacterController* controller = nullptr;
    /// The bar scaled along x by the health; its parent is the frame shown over the head.
    GameObject* healthBar = nullptr;
    ParticleSystem* counterHint = nullptr;
    ParticleSystem* hitSpark = nullptr;
};

/// Street fighters and their groups, for the gameplay scene, the tests and the
/// benchmarks alike.
class FighterBuilder {
public:
    /// health lost per blow of the hero
    static constexpr int kBlowDamage = 20;
    /// metres above the feet of the health bar
    static constexpr float kBarHeight = 2.25f;

    /// The looks a gang's members take in turn.
    static const std::vector<HeroLook>& GangLooks();
    /// Entry 0: the thud of a blow taken; entry 1: the fall.
    static const std::vector<std::shared_ptr<AudioClip>>& VoiceClips();

    /// A fighter standing at `position` facing `yawDegrees`: rig, capsule mover, the
    /// fighter's animation controller, voice, health with a bar over the head, the
    /// counter hint and a spark burst on every blow taken.
    static FighterParts Build(const std::string& name, Vector3 position, float yawDegrees, const HeroLook& look,
                              Transform* parent = nullptr);
    /// A group object "name" holding an EnemyManager and `count` fighters standing on
    /// a ring of `radius` around `centre`, each facing it. The group and the fighters
    /// start hidden (a trigger wakes them); `members` receives the fighters' objects.
    static EnemyManager* BuildGang(const std::string& name, Vector3 centre, int count, float radius,
                                   std::vector<GameObject*>* members = nullptr);
};

}  // namespace qv
