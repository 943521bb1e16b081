#pragma once
#include <vector>

#include "game/core/GameplayPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/Text.h"

namespace qv {

/// The ground hero's action buttons and gear references. It switches whole button
/// sets (ground, intro punches, helicopter), shows the jump icon, and boards or parks
/// the helicopter remembered by Enter_Heli. Publishes itself in `ins` when it wakes and
/// whenever its hero is switched on, so the hero in use owns the buttons.
class weapons : public IHeroButtons {
public:
    /// Slots with a fixed role.
    static constexpr int kJumpSlot = 3;
    static constexpr int kAirSlot = 4;
    static constexpr int kPunchSlot = 5;
    static constexpr int kComboSlot = 11;
    static constexpr int kGunSlots[3] = {10, 15, 16};
    /// "Shooton": gun mode on and off. Every gun set keeps it, so gun mode is never a
    /// dead end (the keys press only what the screen shows).
    static constexpr int kGunModeSlot = 14;
    /// Body mass of a helicopter in flight and parked.
    static constexpr float kFlyingMass = 10.0f;
    static constexpr float kParkedMass = 2000.0f;

    /// The ground controls' action buttons, addressed by slot (17 or more).
    std::vector<Ref<GameObject>> firebuttons;
    /// Gun models held by the hero, by chosen weapon.
    std::vector<Ref<GameObject>> guns;
    /// Hand IK targets per gun.
    std::vector<Ref<GameObject>> rhand;
    std::vector<Ref<GameObject>> lhand;
    /// The ground follow camera rig.
    Ref<GameObject> maincam;
    /// Crosshair shown while airborne.
    Ref<GameObject> localcrosshair;
    /// Jump-button icons: 0 on the ground, 1 in the air, 2 on a wall.
    std::vector<Color> jumper;
    Ref<GameObject> LaserBtn;
    Ref<GameObject> VideoLaser;
    Ref<GameObject> VideoKick;
    Ref<GameObject> VideoROck;
    Ref<GameObject> VideoRoll;
    /// Charge counts shown at start.
    int counter = 2;
    int Kick_Counter = 2;
    int Rock_Counter = 2;
    int Roll_Counter = 2;
    Ref<Text> Counter_Txt;
    Ref<Text> Kick_Counter_Text;
    Ref<Text> Rock_Counter_Text;
    Ref<Text> Roll_Counter_Text;
    /// Gun holding point.
    Ref<GameObject> Weapon_Positon;
    Ref<GameObject> Enter_Heli_Button;
    Ref<GameObject> Exit_heli_Button;
    /// The helicopter's flight controls; may be empty.
    std::vector<Ref<GameObject>> Heli_Buttons;
    /// Fight controls beside the action buttons (the counter): shown with the ground
    /// and the punch sets, hidden with every action button.
    std::vector<Ref<GameObject>> fightButtons;

    void Awake() override;
    void OnEnable() override;
    void Start() override;

    void Buttons_On() override;
    void Buttons_off();
    void Punch_Button_True() override;
    void Heli_Buttons_On();
    void Heli_Buttons_off();
    void Enter_Heli_Function() override;
    void Exit_Heli() override;
    GameObject* FireButton(int slot) const override;

    /// Shows `jumper`[sprite] on the jump button's icon (child 0 of slot 3).
    void SetJumpIcon(int sprite);
    /// The index of `jumper` shown last, or -1.
    int jumpIcon() const { return m_jumpIcon; }

private:
    void ShowAll(bool shown);
    int m_jumpIcon = -1;
    /// Boarding hid the walking stick; leaving shows it again.
    bool m_walkStickHiddenForHeli = false;
    static constexpr const char* kWalkStick = "WalkJoystick";
};

}  // namespace qv
