#pragma once
#include <cstdint>

#include "game/combat/CombatPeers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class ThirdPersonCharacter;
class weapons;

/// The ground hero's input driver. Every frame it reads jump (a second press in the
/// same flight asks for a swing) and roll, and switches the action buttons between
/// the ground, airborne and landing sets; every physics step it turns the movement
/// stick into a camera-relative move and calls ThirdPersonCharacter::Move. A jump
/// press waits in `m_Jump` for the next physics step and is never lost.
class ThirdPersonUserControl : public IHeroInput {
public:
    Ref<ThirdPersonCharacter> m_Character;
    /// The main camera, or empty (then the stick moves along world axes).
    Ref<GameObject> m_Cam;
    Vector3 m_CamForward;
    Vector3 m_Move;
    /// Jump waiting for the next physics step.
    bool m_Jump = false;
    int totalbtn = 0;
    int totalguns = 0;
    /// Grounded with jump released since the last landing.
    bool groundnow = false;
    /// Has been airborne since the last landing.
    bool groundnow1 = false;
    /// Jump was released after the press that started this flight.
    bool jumped = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    /// A hero put away mid-jump or on a wall (the flying hero takes over, the
    /// helicopter, death) no longer asks for his slow motion.
    void OnDisable() override;

private:
    /// The button set while he sits in a vehicle: the ground set without the guns.
    void DrivingButtons(ThirdPersonCharacter& character) const;
    void ShowButton(int slot, bool shown) const;
    void HideGuns() const;
    void HandIkOff() const;
    void SetJumpIcon(int sprite) const;
    /// On his feet on the ground: not in the air, on a wall or on the way to one.
    static bool Standing(const ThirdPersonCharacter& character);

    /// Keeps a per-frame request (swing, roll) up until a physics step has seen it.
    class FrameLatch {
    public:
        void Write(bool& flag, bool value);

    private:
        bool m_pending = false;
        std::uint64_t m_step = 0;
    };

    Ref<weapons> m_Weapons;
    FrameLatch m_SwingLatch;
    FrameLatch m_RollLatch;
};

}  // namespace qv
