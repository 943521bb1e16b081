/*
 * Drives the hero's body from one Move call per physics step, with the animator and the rigidbody
 * sharing the work. Move settles whether the hero is grounded, and that flag then selects the
 * movement branch, the capsule size, the animator parameters and, later, whether OnAnimatorMove
 * may write the body's velocity. The order inside Move matters, because each stage reads what the
 * one before it stored. Swing and Roll are requests left in fields and consumed by UpdateAnimator.
 * The component references are filled in Awake and Start, and the helpers skip their work when one
 * is empty.
 */
#include "game/hero/ThirdPersonCharacter.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/core/PeerSeams.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/hero/HeroPeers.h"
#include "game/hero/ThirdPersonUserControl.h"
#include "game/hero/weapons.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

constexpr float kHalf = 0.5f;
// Damping time in seconds for the Forward and Turn parameters, so the blend eases towards a new
// value instead of snapping.
constexpr float kDamp = 0.1f;
/// metres the ground ray starts above its nominal probe point
constexpr float kProbeLift = 0.4f;

// State names, compared by InState with the state playing on layer 0. They must match the animator
// controller's state names, or the jump, swing, roll and kick tests silently stay false.
const int kGrounded = Animator::StringToHash("Grounded");
const int kSwingState = Animator::StringToHash("Swing");
const int kRollState = Animator::StringToHash("stand_to_roll");
const int kDockFly = Animator::StringToHash("DockFly");
const int kKicking = Animator::StringToHash("kicking");

// Parameter names written by UpdateAnimator. "swing" is a bool and "swingTrigger" a trigger, so
// they are set separately.
const int kForward = Animator::StringToHash("Forward");
const int kTurn = Animator::StringToHash("Turn");
const int kCrouch = Animator::StringToHash("Crouch");
const int kOnGround = Animator::StringToHash("OnGround");
const int kJump = Animator::StringToHash("Jump");
const int kYaw = Animator::StringToHash("Yaw");
const int kSwingParam = Animator::StringToHash("swing");
const int kJumpLeg = Animator::StringToHash("JumpLeg");
const int kCrawl = Animator::StringToHash("Crawl");
const int kSwingTrigger = Animator::StringToHash("swingTrigger");
const int kRollTrigger = Animator::StringToHash("Roll");

}  // namespace

std::uint32_t ThirdPersonCharacter::GroundMask() const {
    // The hero's own colliders share its layer; every other layer counts as ground.
    const int own = gameObject()->layer();
    // On the default layer nothing is masked out, since excluding it would also drop every other
    // object on that layer.
    return own == kLayerDefault ? Physics::kAllLayers : static_cast<std::uint32_t>(~LayerMask::Of({own}));
}

void ThirdPersonCharacter::Awake() {
    m_Rigidbody = GetComponent<Rigidbody>();
    m_Animator = GetComponent<Animator>();
    m_Capsule = GetComponent<CapsuleCollider>();
    // Root motion is handed to OnAnimatorMove, which turns it into body velocity.
    if (Animator* a = m_Animator.Get()) a->SetRootMotionHandler(this);
}

void ThirdPersonCharacter::Start() {
    m_Animator = GetComponent<Animator>();
    m_Rigidbody = GetComponent<Rigidbody>();
    m_Capsule = GetComponent<CapsuleCollider>();
    m_UserControl = GetComponent<ThirdPersonUserControl>();
    m_Weapons = GetComponent<weapons>();
    if (CapsuleCollider* c = m_Capsule.Get()) {
        // The standing size has to be read before the first crouch halves the capsule: standing up
        // restores these values, and HeadroomBlocked measures with the height.
        m_CapsuleHeight = c->height();
        m_CapsuleCenter = c->center();
    }
    if (Rigidbody* rb = m_Rigidbody.Get()) rb->SetConstraints(RigidbodyConstraints::FreezeRotation);
    DontCheckRope = false;
    // Jumping and rising overwrite m_GroundCheckDistance, so the configured length is kept here
    // for the fall.
    m_OrigGroundCheckDistance = m_GroundCheckDistance;
    myNormal = transform()->up();
    // A box 1.8 m high centred 0.9 m above the origin gives 0, meaning the origin is at the feet;
    // centred on the origin it gives 0.9.
    if (BoxCollider* box = boxCollider.Get()) distGround = kHalf * box->size().y - box->center().y;
    m_AudioSource = GetComponent<AudioSource>();
    m_StepCycle = 0.0f;
    m_NextStep = 0.0f;
}

void ThirdPersonCharacter::Update() {
    if (RopeVisible()) SetRopePoint(1, RefRopeOrigin);
    if (TouchControls::GetButton("superkick")) {
        kicking();
        if (IAbilityCounters* counters = Peers::Published<IAbilityCounters::instance>(this)) counters->KickCounter();
    }
    SetRopePoint(1, RefRopeOrigin);
}

void ThirdPersonCharacter::Move(Vector3 move, bool crouch, bool jump, bool dock) {
    // Runs before CameraMode is read, so a mode change made by the wall check takes effect within
    // the same step.
    CheckForWallClimb(jump, dock);
    Rigidbody* rb = m_Rigidbody.Get();
    if (CameraMode == Crawller) {
        // Holding on to a wall is not standing on the ground (the ground check is skipped).
        m_IsGrounded = false;
        // Multiplying by the mass makes the pressing acceleration equal `gravity` whatever the
        // body weighs. It acts along the wall's normal, not the world's down.
        if (rb) rb->AddForce(-(gravity * rb->mass()) * myNormal);
        UpdateCrawlAnimator();
        return;
    }

    // Only longer vectors are cut to length 1; a half-pushed stick keeps its length and so a
    // slower walk.
    if (move.SqrMagnitude() > 1.0f) move = move.Normalized();
    move = transform()->InverseTransformDirection(move);
    // Must precede the projection below, which uses the ground normal found here.
    CheckGroundStatus();
    move = Vector3::ProjectOnPlane(move, m_GroundNormal);
    // Signed angle from straight ahead, in the hero's own space: 0 for forward, about 1.57 for a
    // move to the right. With no input both components are 0 and so is the angle, so the hero does
    // not turn.
    m_TurnAmount = std::atan2(move.x, move.z);
    m_ForwardAmount = move.z;
    ApplyExtraTurnRotation();

    if (m_IsGrounded)
        HandleGroundedMovement(crouch, jump);
    else
        HandleAirborneMovement();

    // The capsule comes before UpdateAnimator because that passes m_Crouching on to the animator.
    if (m_Animator.Get()) {
        ScaleCapsuleForCrouching(crouch);
        PreventStandingInLowHeadroom();
    }
    UpdateAnimator(move);
}

// With the default distance of 0.1 the ray starts 0.5 m above the feet and is 0.5 m long, so it
// ends level with them. The result replaces m_IsGrounded on every call, whatever a jump or swing
// set in the step before.
void ThirdPersonCharacter::CheckGroundStatus() {
    RaycastHit hit;
    // The ray reaches m_GroundCheckDistance below a point 0.1 m above the feet. It starts
    // higher still, so that a hard landing that sinks the feet into the floor for a few
    // steps does not start the ray inside the floor (which a ray never reports).
    const Vector3 origin = transform()->position() + Vector3::Up() * (0.1f + kProbeLift);
    Animator* a = m_Animator.Get();
    // Trigger volumes (mission zones, pickups) are not ground.
    if (Physics::Raycast(origin, Vector3::Down(), hit, m_GroundCheckDistance + kProbeLift, GroundMask(),
                         QueryTriggerInteraction::Ignore)) {
        m_GroundNormal = hit.normal;
        m_IsGrounded = true;
        if (a) a->SetApplyRootMotion(true);
    } else {
        m_IsGrounded = false;
        m_GroundNormal = Vector3::Up();
        // In the air root motion stays on only during a swing, whose clip carries the hero;
        // otherwise physics alone moves the body.
        if (a) a->SetApplyRootMotion(InState(kSwingState));
    }
}

void ThirdPersonCharacter::ApplyExtraTurnRotation() {
    // Backward movement clamps to the standing rate. At half forward the rate is 270, and a turn
    // amount of 0.5 then gives 135 degrees a second.
    const float turnSpeed = Mathf::Lerp(m_StationaryTurnSpeed, m_MovingTurnSpeed, Mathf::Clamp01(m_ForwardAmount));
    transform()->Rotate({0.0f, m_TurnAmount * turnSpeed * Time::deltaTime(), 0.0f});
}

void ThirdPersonCharacter::HandleGroundedMovement(bool crouch, bool jump) {
    // Besides the ground flag, the animator must have reached its "Grounded" state, so a jump
    // pressed while another clip is playing does nothing.
    if (!jump || crouch || !InState(kGrounded)) return;
    Rigidbody* rb = m_Rigidbody.Get();
    if (rb) {
        const Vector3 v = rb->velocity();
        rb->SetVelocity({v.x, m_JumpPower, v.z});
    }
    // Cleared at once so that this step's animator update already sees the hero airborne and
    // OnAnimatorMove leaves the take-off's horizontal velocity alone.
    m_IsGrounded = false;
    if (Animator* a = m_Animator.Get()) a->SetApplyRootMotion(false);
    m_GroundCheckDistance = 0.1f;
}

void ThirdPersonCharacter::HandleAirborneMovement() {
    Rigidbody* rb = m_Rigidbody.Get();
    if (!rb) return;
    // Adds only the excess over normal gravity: a multiplier of 2 adds one extra gravity.
    // Acceleration mode keeps it independent of mass.
    rb->AddForce(Physics::gravity * m_GravityMultiplier - Physics::gravity, ForceMode::Acceleration);
    // While rising, 0.01 makes the ground ray stop 0.09 m above the feet, so the floor just left
    // does not end the jump. The full length returns once the hero falls.
    m_GroundCheckDistance = rb->velocity().y < 0.0f ? m_OrigGroundCheckDistance : 0.01f;
}

bool ThirdPersonCharacter::HeadroomBlocked() const {
    const CapsuleCollider* c = m_Capsule.Get();
    if (!c) return false;
    // The probe has half the capsule's radius, so walls touching the hero's sides do not count as
    // a ceiling. The cast uses the standing height even when crouched, because the question is
    // whether standing up would fit.
    const float radius = c->radius() * kHalf;
    const Rigidbody* rb = m_Rigidbody.Get();
    const Vector3 from = (rb ? rb->position() : transform()->position()) + Vector3::Up() * radius;
    RaycastHit hit;
    return Physics::SphereCast(from, radius, Vector3::Up(), hit, m_CapsuleHeight - radius, GroundMask(),
                               QueryTriggerInteraction::Ignore);
}

void ThirdPersonCharacter::ScaleCapsuleForCrouching(bool crouch) {
    CapsuleCollider* c = m_Capsule.Get();
    if (!c) return;
    if (m_IsGrounded && crouch) {
        // Halving happens once per crouch; without this exit a 1.8 m capsule would become 0.9,
        // then 0.45 and so on with each step.
        if (m_Crouching) return;
        c->SetHeight(c->height() * kHalf);
        c->SetCenter(c->center() * kHalf);
        m_Crouching = true;
        return;
    }
    // Reached when crouch is released or the hero is off the ground. Something overhead keeps the
    // hero crouching and the capsule at its present size until there is room.
    if (HeadroomBlocked()) {
        m_Crouching = true;
        return;
    }
    if (m_Crouching) {
        c->SetHeight(m_CapsuleHeight);
        c->SetCenter(m_CapsuleCenter);
    }
    m_Crouching = false;
}

void ThirdPersonCharacter::PreventStandingInLowHeadroom() {
    if (!m_Crouching && HeadroomBlocked()) m_Crouching = true;
}

// `move` is in the hero's own space here; its length paces the footsteps and decides whether the
// hero counts as moving.
void ThirdPersonCharacter::UpdateAnimator(Vector3 move) {
    Animator* a = m_Animator.Get();
    if (!a) return;
    const float dt = Time::deltaTime();
    a->SetBool(kCrawl, false);
    a->SetFloat(kForward, m_ForwardAmount, kDamp, dt);
    a->SetFloat(kTurn, m_TurnAmount, kDamp, dt);
    a->SetBool(kCrouch, m_Crouching);
    a->SetBool(kOnGround, m_IsGrounded);
    // Written only in the air, so after landing the parameter still holds the last vertical speed.
    if (!m_IsGrounded) {
        if (Rigidbody* rb = m_Rigidbody.Get()) a->SetFloat(kJump, rb->velocity().y);
    }
    if (CameraMode == Adventure)
        a->SetFloat(kYaw, m_Yaw);
    else if (CameraMode == Standard)
        a->SetFloat(kTurn, m_TurnAmount, kDamp, dt);
    // Sent before the block below clears Swing, so the animator still sees the request in the step
    // that starts the swing.
    a->SetBool(kSwingParam, Swing);

    // On the ground or docking, the sideways tilt left by a swing is removed. Otherwise the line's
    // first point follows the rope end.
    if (m_IsGrounded || InState(kDockFly) || docking) {
        const Vector3 e = transform()->eulerAngles();
        transform()->SetEulerAngles({e.x, e.y, 0.0f});
    } else {
        SetRopePoint(0, RefRopeEnd);
        SetRopeEndAnimation(true);
    }

    if (!m_IsGrounded && Swing && !InState(kSwingState)) {
        a->SetTrigger(kSwingTrigger);
        if (GameObject* end = RefRopeEnd.Get()) {
            const float side = end->transform()->localPosition().x;
            const Vector3 e = transform()->eulerAngles();
            // The hero leans by 20 degrees according to the side the rope end is on; within 1 unit
            // of the middle the present tilt stays.
            if (side > 1.0f)
                transform()->SetEulerAngles({e.x, e.y, -20.0f});
            else if (side < -1.0f)
                transform()->SetEulerAngles({e.x, e.y, 20.0f});
        }
        SetRopeVisible(true);
        if (AudioSource* audio = m_AudioSource.Get(); audio && SwingSound) audio->PlayOneShot(SwingSound, 1.0f);
        Swing = false;
        // Lasts only until the next CheckGroundStatus. For the rest of this step the hero is
        // treated as grounded, although the animator has already been told otherwise.
        m_IsGrounded = true;
        HideActionButtons();
    }

    // Overrides the switch-on above, so the rope end goes on swaying only while the hero is
    // airborne with the line hidden, and holds still once a swing hangs from it.
    if (RopeVisible() || m_IsGrounded) SetRopeEndAnimation(false);

    if (Roll) {
        a->SetTrigger(kRollTrigger);
        if (IAbilityCounters* counters = Peers::Published<IAbilityCounters::instance>(this)) counters->RollCounter();
        // A request is for one step: the input driver renews it while the button is
        // held, but during the intro it does not run, and a roll asked for there (the
        // landing trigger) would otherwise fire on every step from then on.
        Roll = false;
    }

    const AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    // Only the position within the current loop counts: 2.5 loops plus the 0.2 offset gives 0.7,
    // the second half, so the sign is negative.
    const float phase = Mathf::Repeat(info.normalizedTime + m_RunCycleLegOffset, 1.0f);
    if (m_IsGrounded) a->SetFloat(kJumpLeg, (phase < 0.5f ? 1.0f : -1.0f) * m_ForwardAmount);

    if (!m_Crouching) ProgressStepCycle(move.Magnitude());

    GameObject* warp = nullptr;
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) warp = game->Warp.Get();
    if (m_IsGrounded && move.SqrMagnitude() > 0.0f) {
        a->SetSpeed(m_AnimSpeedMultiplier);
        if (warp) warp->SetActive(true);
    } else {
        // Standing and airborne clips play at normal speed; the multiplier is for ground movement
        // only.
        a->SetSpeed(1.0f);
        if (warp) warp->SetActive(false);
    }
}

void ThirdPersonCharacter::ProgressStepCycle(float speed) {
    const Rigidbody* rb = m_Rigidbody.Get();
    // `speed` is the length of the move input, not metres a second. At full input the cycle grows
    // by 1 a second, so with an interval of 1.6 a step sounds every 1.6 s, and the first one as
    // soon as the hero moves.
    if (rb && rb->velocity().SqrMagnitude() > 0.0f) m_StepCycle += Time::fixedDeltaTime() * speed;
    if (m_StepCycle <= m_NextStep) return;
    m_NextStep = m_StepCycle + m_StepInterval;
    if (footsSoundActive) PlayFootStepAudio();
}

void ThirdPersonCharacter::PlayFootStepAudio() {
    if (!m_IsGrounded || m_FootstepSounds.empty()) return;
    AudioSource* audio = m_AudioSource.Get();
    if (!audio) return;
    // The draw below leaves out slot 0, so a single clip would leave it nothing to choose from.
    if (m_FootstepSounds.size() == 1) {
        audio->PlayOneShot(m_FootstepSounds.front());
        return;
    }
    // Never the clip just played: it waits in slot 0 until the next step.
    const int n = Random::Range(1, static_cast<int>(m_FootstepSounds.size()));
    audio->PlayOneShot(m_FootstepSounds[static_cast<std::size_t>(n)]);
    std::swap(m_FootstepSounds[static_cast<std::size_t>(n)], m_FootstepSounds[0]);
}

void ThirdPersonCharacter::OnAnimatorMove() {
    Animator* a = m_Animator.Get();
    Rigidbody* rb = m_Rigidbody.Get();
    if (!a || !rb) return;
    const float dt = Time::deltaTime();
    if (!InState(kSwingState) && !InState(kRollState)) {
        if (!DontCheckRope) SetRopeVisible(false);
        // On a wall the crawl moves the hero itself; the pressing force must not be undone.
        if (m_IsGrounded && dt > 0.0f && !rb->isKinematic() && CameraMode != Crawller) {
            // Converts the clip's displacement to a velocity: 0.08 m in 0.02 s becomes 4 m/s. The
            // vertical part stays with physics, so gravity still works.
            const Vector3 v = a->deltaPosition() * m_MoveSpeedMultiplier / dt;
            rb->SetVelocity({v.x, rb->velocity().y, v.z});
        }
        return;
    }
    // Swing and roll move the hero exactly as the clip does. The move goes through the
    // body's velocity so buildings still stop the hero.
    a->SetApplyRootMotion(true);
    if (dt <= 0.0f || rb->isKinematic()) return;
    Vector3 v = a->deltaPosition() / dt;
    // A roll keeps falling with physics, while a swing takes its height from the clip as well.
    if (InState(kRollState)) v.y = rb->velocity().y;
    rb->SetVelocity(v);
}

void ThirdPersonCharacter::kicking() {
    // Held, the kick goes on: the trail is moved to the foot (which restarts and so
    // clears it) only as a kick begins, or a held kick would never show one.
    const bool begins = !InState(kKicking);
    if (begins) {
        if (IAttackTrail* trail = Peers::Own<IAttackTrail>(this)) trail->SetTrailParent(2);
    }
    if (Animator* a = m_Animator.Get(); a && begins) a->Play("kicking");
    // Done on every held frame, not only when a kick begins: if the clip outlasts the switch-off,
    // a new press during it must turn the trigger on again.
    if (GameObject* kick = superkick.Get()) {
        if (SphereCollider* sphere = kick->GetComponent<SphereCollider>()) sphere->SetEnabled(true);
    }
    // One pending switch-off, a second after the last held frame.
    CancelInvoke(&ThirdPersonCharacter::kickoff);
    Invoke(&ThirdPersonCharacter::kickoff, kKickTime);
}

void ThirdPersonCharacter::kickoff() {
    if (GameObject* kick = superkick.Get()) {
        if (SphereCollider* sphere = kick->GetComponent<SphereCollider>()) sphere->SetEnabled(false);
    }
}

void ThirdPersonCharacter::OnDeath() {
    if (Animator* a = m_Animator.Get()) a->CrossFade("KB_MidKO_Back", 0.0f);
    dead = true;
    // The input driver goes too, since it is what calls Move on this component.
    if (ThirdPersonUserControl* control = GetComponent<ThirdPersonUserControl>()) Destroy(control);
    Destroy(this);
}

void ThirdPersonCharacter::UpdateRotation() {
    const Camera* cam = Camera::main();
    if (!cam) return;
    const float camYaw = cam->transform()->eulerAngles().y;
    const Vector3 e = transform()->eulerAngles();
    // Takes the shorter way round, so 350 to 10 degrees passes through 0. Each call closes a share
    // of the gap: at 0.02 s that is 12 percent, or 2.4 of 20 degrees.
    transform()->SetEulerAngles({e.x, Mathf::LerpAngle(e.y, camYaw, 6.0f * Time::deltaTime()), e.z});
}

// Without an animator this is false for every state, which also rules out jumping.
bool ThirdPersonCharacter::InState(int stateHash) const {
    const Animator* a = m_Animator.Get();
    return a && a->GetCurrentAnimatorStateInfo(0).nameHash == stateHash;
}

void ThirdPersonCharacter::SetCameraPivot(Vector3 local) {
    if (GameObject* cam = Cam.Get()) {
        // Moves the camera's parent, leaving the camera's own offset from the pivot untouched.
        if (Transform* pivot = cam->transform()->parent()) pivot->SetLocalPosition(local);
    }
}

void ThirdPersonCharacter::ShowStick(bool walk) {
    const std::string& shown = walk ? WalkJoystick : CrawlJoystick;
    const std::string& hidden = walk ? CrawlJoystick : WalkJoystick;
    TouchControls::ShowJoystick(shown);
    TouchControls::HideJoystick(hidden);
    // Clears the hidden stick so a push held during the switch does not linger in it.
    TouchControls::ResetJoystick(hidden);
}

void ThirdPersonCharacter::SetJumpIcon(int sprite) {
    if (weapons* w = m_Weapons.Get()) w->SetJumpIcon(sprite);
}

void ThirdPersonCharacter::HideActionButtons() {
    weapons* w = m_Weapons.Get();
    if (!w) return;
    for (int i = 0; i < totalbtn; ++i) {
        if (GameObject* button = w->FireButton(i)) button->SetActive(false);
    }
}

void ThirdPersonCharacter::SetRopeVisible(bool visible) {
    if (LineRenderer* rope = Rope.Get()) rope->SetEnabled(visible);
}

bool ThirdPersonCharacter::RopeVisible() const {
    const LineRenderer* rope = Rope.Get();
    // The line's enabled flag is the only record of whether the rope is out.
    return rope && rope->enabled();
}

void ThirdPersonCharacter::SetRopeEndAnimation(bool on) {
    if (GameObject* end = RefRopeEnd.Get()) {
        if (Animation* swing = end->GetComponent<Animation>()) swing->SetEnabled(on);
    }
}

void ThirdPersonCharacter::SetRopePoint(int index, const Ref<GameObject>& at) {
    LineRenderer* rope = Rope.Get();
    GameObject* point = at.Get();
    // With no line, no anchor object or too few points, the line keeps its previous shape.
    if (!rope || !point || rope->positionCount() <= index) return;
    rope->SetPosition(index, point->transform()->position());
}

}  // namespace qv
