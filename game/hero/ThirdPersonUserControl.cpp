#include "game/hero/ThirdPersonUserControl.h"

#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/hero/HeroPeers.h"
#include "game/hero/ThirdPersonCharacter.h"
#include "game/hero/weapons.h"
#include "game/vehicles/GameControl.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr int kJumpSlot = 3;
constexpr int kAirSlot = 4;
constexpr int kPunchSlot = 5;
constexpr int kGunSlots[] = {10, 15, 16};
constexpr int kShootLandingSlots[] = {9, 5, 10, 15, 16, weapons::kGunModeSlot};
constexpr float kHalfSpeed = 0.5f;

// A paused or frozen game (time scale 0) stays frozen: the button sets still switch,
// but only a running game is slowed down or sped up again.
void SetRunningTimeScale(float scale) {
    if (Time::timeScale() > 0.0f) Time::SetTimeScale(scale);
}

}  // namespace

void ThirdPersonUserControl::Start() {
    if (const Camera* cam = Camera::main()) {
        m_Cam = cam->gameObject();
    } else {
        Log::Warning(
            "Warning: no main camera found. Third person character needs a Camera tagged \"MainCamera\", "
            "for camera-relative controls.");
    }
    m_Character = GetComponent<ThirdPersonCharacter>();
    m_Weapons = GetComponent<weapons>();
    if (const weapons* w = m_Weapons.Get()) {
        // Counted once; buttons or guns added to the lists later are not reached by the loops
        // below.
        totalbtn = static_cast<int>(w->firebuttons.size());
        totalguns = static_cast<int>(w->guns.size());
    }
}

void ThirdPersonUserControl::FixedUpdate() {
    // Seated in a vehicle he rides along: the stick and the keys drive the vehicle.
    if (GameControl::driving) {
        m_Jump = false;
        return;
    }
    const float h = TouchControls::GetAxis("Horizontal");
    const float v = TouchControls::GetAxis("Vertical");
    const bool crouch = TouchControls::GetButton("Crouch");
    if (const GameObject* cam = m_Cam.Get()) {
        const Vector3 f = cam->transform()->forward();
        m_CamForward = Vector3(f.x, 0.0f, f.z).Normalized();
        m_Move = m_CamForward * v + cam->transform()->right() * h;
    } else {
        m_Move = Vector3::Forward() * v + Vector3::Right() * h;
    }
    if (TouchControls::GetButton("Walk")) m_Move = m_Move * kHalfSpeed;
    const bool dock = TouchControls::GetButton("Dock");
    if (ThirdPersonCharacter* character = m_Character.Get()) character->Move(m_Move, crouch, m_Jump, dock);
    m_Jump = false;
}

void ThirdPersonUserControl::Update() {
    if (Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 1) return;
    ThirdPersonCharacter* character = m_Character.Get();
    if (!character) return;

    const GameControl* control = GameControl::manager.Get();
    const ControlMode mode = control ? control->controlMode : touch;
    if (GameControl::driving) {
        // In a vehicle the on-foot controls don't act (no jump, no slow motion, no roll);
        // the buttons wait in their ground set, without the guns, for him to get out.
        if (mode == touch) DrivingButtons(*character);
        return;
    }
    if (!m_Jump) {
        if (mode == simple) {
            m_Jump = TouchControls::GetButtonDown("Jump");
        } else if (mode == touch) {
            const bool pressed = TouchControls::GetButtonDown("Jump");
            if (character->m_IsGrounded) {
                jumped = false;
                SetJumpIcon(0);
            }
            if (pressed) {
                m_Jump = true;
                SetRunningTimeScale(ThirdPersonCharacter::kAirTimeScale);
                SetJumpIcon(1);
            }
            m_SwingLatch.Write(character->Swing, jumped && !character->m_IsGrounded && pressed);
            if (!jumped && TouchControls::GetButtonUp("Jump")) jumped = true;

            const Animator* animator = character->animator();
            const bool onGround = animator ? animator->GetBool("OnGround") : character->m_IsGrounded;
            IShootMode* shoot = Peers::Own<IShootMode>(this);
            const bool shooting = shoot && shoot->shootmode;
            if (onGround) {
                if (!TouchControls::GetButton("Jump")) groundnow = true;
            } else {
                // Standing before the take-off does not count as having landed.
                groundnow = false;
                for (int i = 0; i < totalbtn; ++i) ShowButton(i, false);
                if (shooting) {
                    ShowButton(kPunchSlot, true);
                    ShowButton(weapons::kGunModeSlot, true);
                    ShowButton(kAirSlot, false);
                    ShowButton(kJumpSlot, false);
                } else {
                    if (shoot) shoot->HideLaunchers();
                    ShowButton(kPunchSlot, false);
                    ShowButton(kAirSlot, true);
                    ShowButton(kJumpSlot, true);
                }
                SetRunningTimeScale(ThirdPersonCharacter::kAirTimeScale);
                groundnow1 = true;
            }

            if (groundnow && groundnow1) {
                if (shooting) {
                    for (int i = 0; i < totalbtn; ++i) ShowButton(i, false);
                    for (int slot : kShootLandingSlots) ShowButton(slot, true);
                } else {
                    for (int i = 0; i < totalbtn; ++i) ShowButton(i, true);
                    for (int slot : kGunSlots) ShowButton(slot, false);
                    HideGuns();
                    if (shoot) shoot->HideLaunchers();
                    if (Animator* a = character->animator()) a->SetBool("shootchk", false);
                    HandIkOff();
                    SetJumpIcon(0);
                }
                SetRunningTimeScale(1.0f);
                groundnow = false;
                groundnow1 = false;
            }

            // On a wall the crawl shows the wall icon instead.
            if (jumped && character->CameraMode != Crawller) SetJumpIcon(1);
        }
    }
    m_RollLatch.Write(character->Roll, TouchControls::GetButtonDown("Roll"));

    // Only the hero's own slow motion runs at this scale. A jump pressed mid-roll never
    // takes off and a crawl over a roof edge ends on his feet: neither has a landing to
    // put full speed back, so standing with no landing pending does it.
    if (!m_Jump && !groundnow1 && Time::timeScale() == ThirdPersonCharacter::kAirTimeScale && Standing(*character)) {
        Time::SetTimeScale(1.0f);
    }
}

void ThirdPersonUserControl::DrivingButtons(ThirdPersonCharacter& character) const {
    for (int i = 0; i < totalbtn; ++i) ShowButton(i, true);
    for (int slot : kGunSlots) ShowButton(slot, false);
    HideGuns();
    if (Animator* a = character.animator()) a->SetBool("shootchk", false);
    HandIkOff();
}

void ThirdPersonUserControl::OnDisable() {
    if (Time::timeScale() == ThirdPersonCharacter::kAirTimeScale) Time::SetTimeScale(1.0f);
}

bool ThirdPersonUserControl::Standing(const ThirdPersonCharacter& character) {
    if (!character.m_IsGrounded || character.CameraMode == Crawller || character.jumping) return false;
    const Animator* animator = character.animator();
    return !animator || animator->GetBool("OnGround");
}

// Must be called again for the flag to drop. A press at step count 100 sets it; a later frame
// still at 100 leaves it up, and the first call at 101 without a new press clears it.
void ThirdPersonUserControl::FrameLatch::Write(bool& flag, bool value) {
    // A request made in a frame without a physics step waits for the next step.
    if (!value && m_pending && Time::fixedStepCount() == m_step) return;
    flag = value;
    m_pending = value;
    m_step = Time::fixedStepCount();
}

// Missing weapons or an empty slot is ignored, so callers can loop over slots without checking.
void ThirdPersonUserControl::ShowButton(int slot, bool shown) const {
    if (const weapons* w = m_Weapons.Get()) {
        if (GameObject* button = w->FireButton(slot)) button->SetActive(shown);
    }
}

void ThirdPersonUserControl::HideGuns() const {
    const weapons* w = m_Weapons.Get();
    if (!w) return;
    // Bounded by the current list size as well as the count from Start, in case the list has
    // shrunk since.
    for (int i = 0; i < totalguns && i < static_cast<int>(w->guns.size()); ++i) {
        if (GameObject* gun = w->guns[static_cast<std::size_t>(i)].Get()) gun->SetActive(false);
    }
}

void ThirdPersonUserControl::HandIkOff() const {
    if (IHandIk* ik = Peers::Own<IHandIk>(this)) ik->ikActive = false;
}

void ThirdPersonUserControl::SetJumpIcon(int sprite) const {
    if (weapons* w = m_Weapons.Get()) w->SetJumpIcon(sprite);
}

}  // namespace qv
