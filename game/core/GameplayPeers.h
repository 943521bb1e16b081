#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

/// What the gameplay controller and level set-up ask of the gameplay scene's other
/// managers: the hero's action buttons, the flying hero's flight, the traffic
/// registry's cameras, the HUD map, the ground follow camera and the mission
/// briefing. Each manager derives from its interface here and, where the interface
/// has a static pointer, publishes itself in it when it wakes. While a manager is
/// missing from the scene its pointer reads empty and the calls to it are skipped.
namespace qv {

/// The hero's on-screen action buttons and the helicopter controls.
class IHeroButtons : public Component {
public:
    /// The live button set; empty while the scene has none.
    static inline Ref<IHeroButtons> ins;

    /// Ground controls: every action button shown but the gun-mode ones.
    virtual void Buttons_On() = 0;
    /// Only the close-combat buttons (slots 5 and 11).
    virtual void Punch_Button_True() = 0;
    /// Switches to the helicopter controls and makes the helicopter flyable.
    virtual void Enter_Heli_Function() = 0;
    /// Parks the helicopter and puts the hero at its exit point.
    virtual void Exit_Heli() = 0;
    /// The action button in `slot`, or null when there is no such slot.
    virtual GameObject* FireButton(int slot) const = 0;

protected:
    IHeroButtons() = default;
};

/// The flying hero's flight behaviour, on the flying hero's root object.
class IFlightToggle : public Component {
public:
    /// Flips flight on or off (gravity, collider and camera offsets follow).
    virtual void FlyToggle() = 0;
    /// Whether flight is on now.
    virtual bool IsFlying() const = 0;

protected:
    IFlightToggle() = default;
};

/// The traffic registry, which knows the walking and the flying camera.
class ITrafficCameras : public Component {
public:
    static inline Ref<ITrafficCameras> manager;

    /// Enables the flying camera and disables the walking one, or the reverse.
    virtual void UseFlyingCamera(bool flying) = 0;

protected:
    ITrafficCameras() = default;
};

/// The HUD map, which tracks one hero.
class IMapPlayer : public Component {
public:
    static inline Ref<IMapPlayer> ins;

    /// The hero the map follows from now on.
    virtual void SetPlayer(GameObject* player) = 0;

protected:
    IMapPlayer() = default;
};

/// A follow camera, on the ground camera rig or below it.
class IFollowCamera : public Component {
public:
    virtual void SetTarget(Transform* target) = 0;

protected:
    IFollowCamera() = default;
};

/// The typed mission briefing, on the gameplay hub beside level set-up.
class IMissionBriefing : public Component {
public:
    /// Starts typing the briefing text at the bottom of the screen.
    virtual void missionbottomread() = 0;

protected:
    IMissionBriefing() = default;
};

}  // namespace qv
