#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Text.h"

namespace qv {

class ThirdPersonCharacter;
class ThirdPersonUserControl;
class weapons;
class Enter_Heli;
class Animator;
class Rigidbody;

/// The ground controls shared by every ground hero: the action buttons by slot, the
/// board and leave buttons, the airborne crosshair, the jump icons and charge texts.
struct HeroControls {
    std::vector<Ref<GameObject>> firebuttons;
    Ref<GameObject> enterHeli;
    Ref<GameObject> exitHeli;
    Ref<GameObject> crosshair;
    std::vector<Color> jumper;
    Ref<Text> laserCount;
    Ref<Text> kickCount;
    Ref<Text> rockCount;
    Ref<Text> rollCount;
};

/// What Equip put on a hero.
struct HeroParts {
    ThirdPersonCharacter* character = nullptr;
    ThirdPersonUserControl* control = nullptr;
    weapons* buttons = nullptr;
    Enter_Heli* boarding = nullptr;
    Animator* animator = nullptr;
    Rigidbody* body = nullptr;
};

/// Builds the ground hero's body, controls and follow camera, for the gameplay scene,
/// the tests and the benchmarks alike.
class HeroBuilder {
public:
    /// Action-button slots on the ground controls.
    static constexpr int kSlotCount = 17;
    /// Touch-control name and label of each slot.
    struct Slot {
        const char* control;
        const char* label;
    };
    static const std::vector<Slot>& Slots();

    /// The action buttons under `buttons` (the ground canvas's "Buttons" element), the
    /// board and leave buttons and the crosshair under `canvas`.
    static HeroControls BuildControls(GameObject* canvas, GameObject* buttons);
    /// Registers the walk and crawl sticks, drawn with the control canvases of
    /// `sortingOrder` (under whatever covers them); the walk stick is shown.
    static void RegisterJoysticks(int sortingOrder);
    /// The ground follow camera: rig "name" (FreeLookCam) > "Pivot" > "Camera" ("MainCamera").
    static GameObject* BuildFollowCamera(const std::string& name, Vector3 at, float yawDegrees, bool active);
    /// Footstep clips, each a little different.
    static std::vector<std::shared_ptr<AudioClip>> FootstepClips();

    /// Turns a humanoid rig into the ground hero: colliders, body, animator with the
    /// hero controller, sound, rope, super-kick trigger and the hero components.
    /// `followRig` is the ground follow camera (its "Pivot/Camera" becomes `Cam`); may be null.
    static HeroParts Equip(GameObject* hero, const HeroControls& controls, GameObject* followRig);
};

}  // namespace qv
