// The wall crawl of ThirdPersonCharacter: sticking to a wall ahead, the dock flight to
// a far surface, crawling over it and leaving it again.
#include <algorithm>
#include <cmath>

#include "game/hero/ThirdPersonCharacter.h"
#include "game/hero/ThirdPersonUserControl.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/TouchControls.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

namespace qv {
namespace {

// Reach of the dock ray, in world units from the camera. The two values below it are seconds: the
// flight takes kDockFlight, then he hangs at the end point for kDockHang, so a dock holds
// `jumping` for about 1.5 s.
constexpr float kDockRange = 300.0f;
constexpr float kDockFlight = 1.0f;
constexpr float kDockHang = 0.5f;
constexpr float kDamp = 0.1f;

// Used for the dock flight's heading, so that he ends up facing up a wall whichever way he was
// turned. With right (1,0,0) and normal (0,0,1) the cross product is (0,-1,0), which becomes
// (0,1,0).
Vector3 AbsComponents(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// Compares a squared length: a vector no longer than 0.001 counts as having no direction, which
// LookRotation could not use.
bool Degenerate(Vector3 v) { return v.SqrMagnitude() <= 1e-6f; }

/// On a surface: his up on its normal, facing along it (`along`, the way his right
/// crosses the normal). Side-on to a wall his right lies along the normal and crosses
/// it nowhere; he then faces up the wall, or on a ceiling or floor keeps his heading.
/// Staying upright there would read as standing and end the crawl at its first step.
Quaternion OnSurface(const Transform& hero, Vector3 along, Vector3 normal) {
    if (Degenerate(along)) along = Vector3::ProjectOnPlane(Vector3::Up(), normal);
    if (Degenerate(along)) along = Vector3::ProjectOnPlane(hero.forward(), normal);
    // Last resort when his forward also lies along the normal, as when he looks straight down at a
    // floor. His up is square to his forward, so it then lies in the surface and gives a usable
    // direction.
    if (Degenerate(along)) along = Vector3::ProjectOnPlane(hero.up(), normal);
    return Quaternion::LookRotation(along, normal);
}

}  // namespace

// Starts a dock, starts or ends a wall grab, and otherwise runs one crawl step. Dock wins when
// both requests are set. A dock never reaches the crawl step, because CameraMode is not Crawller
// by then, whereas a grab finishes inside this call and goes straight on to its first step.
void ThirdPersonCharacter::CheckForWallClimb(bool jump, bool dock) {
    // A dock flight spans many frames and its coroutine owns his position until it clears this
    // flag, so requests made meanwhile are dropped.
    if (jumping) return;
    docking = dock;
    Rigidbody* rb = m_Rigidbody.Get();

    if (dock) {
        GameObject* cam = Cam.Get();
        RaycastHit hit;
        if (!cam || !Physics::Raycast(cam->transform()->position(), cam->transform()->forward(), hit, kDockRange,
                                      CrawlerGround)) {
            return;
        }
        // Works out the landing rotation from his present heading, so it has to come before the
        // half turn below.
        JumpTowardsWall(hit.point, hit.normal);
        if (CameraMode == Crawller) {
            CameraMode = Adventure;
            const Vector3 e = transform()->eulerAngles();
            transform()->SetEulerAngles({e.x, e.y + 180.0f, e.z});
        }
        if (Animator* a = m_Animator.Get()) a->CrossFade("DockFly", 0.0f);
        DontCheckRope = true;
        SetRopeVisible(true);
        if (AudioSource* audio = m_AudioSource.Get(); audio && SwingSound) audio->PlayOneShot(SwingSound, 1.0f);
        // Point 0 is the end fixed to the wall; the flight coroutine keeps moving point 1 along
        // with him.
        if (LineRenderer* rope = Rope.Get(); rope && rope->positionCount() > 0) rope->SetPosition(0, hit.point);
        // Gravity stays off after the landing too: the coroutine only ends the kinematic state,
        // and leaving the crawl turns gravity back on.
        if (rb) rb->SetUseGravity(false);
    } else if (jump) {
        if (CameraMode == Crawller) {
            // The press that leaves the wall must not count as the second press of a flight.
            // Clearing `jumped` makes the driver wait for a release first, and clearing Swing
            // drops a request it may already have raised.
            if (ThirdPersonUserControl* control = m_UserControl.Get()) control->jumped = false;
            Swing = false;
            Log::Info("called");
            CameraMode = Adventure;
            SetCameraPivot(kPivotGround);
            if (rb) rb->SetUseGravity(true);
            ShowStick(true);
            const float yaw = transform()->localEulerAngles().y;
            // Drops pitch and roll and turns him half round, so a local yaw of 30 becomes 210.
            transform()->SetLocalEulerAngles({0.0f, yaw + 180.0f, 0.0f});
            m_GroundCheckDistance = 0.03f;
            // Without this return the same press would go on to look for a new wall to grab.
            return;
        }
        RaycastHit hit;
        const Vector3 from = transform()->position() + transform()->up() * 3.0f;
        // With no surface within jumpRange nothing has been changed yet, so the press has no
        // effect here.
        if (!Physics::Raycast(from, transform()->forward(), hit, jumpRange, CrawlerGround)) return;
        SetCameraPivot(kPivotWall);
        ShowStick(false);
        CameraMode = Crawller;
        JumpToWall(hit.point, hit.normal);
        if (rb) rb->SetUseGravity(false);
        Log::Info("wallllllllllllllllllllllllllllllllllllllllllllllll");
    }

    if (CameraMode != Crawller) return;

    // Upright again (on a roof, or after losing the wall). Pitch reads 0..360 here, so a
    // slight backward tilt (357) keeps crawling.
    const Vector3 e = transform()->eulerAngles();
    const float pitch = e.x;
    // A pitch of 3 ends the crawl, while 4 or 270 (facing straight up a wall) does not.
    if (pitch == 0.0f || (pitch > 0.0f && pitch < 4.0f) || (pitch > -4.0f && pitch < 0.0f)) {
        CameraMode = Adventure;
        transform()->SetEulerAngles({0.0f, e.y, 0.0f});
        SetCameraPivot(kPivotGround);
        ShowStick(true);
        transform()->SetRotation(Quaternion::Euler(0.0f, e.y, 0.0f));
        m_GroundCheckDistance = 0.3f;
        if (rb) rb->SetUseGravity(true);
    }

    const float dt = Time::deltaTime();
    transform()->Rotate({0.0f, TouchControls::GetAxis("HCrawlJoystick") * turnSpeed * dt, 0.0f});

    RaycastHit hit;
    const Vector3 from = transform()->position() + transform()->up() * 0.2f;
    // Looks for the surface against the last known normal rather than along his own down, so the
    // probe does not swing with his body while that is still turning.
    if (Physics::Raycast(from, -myNormal, hit, 1.0f, CrawlerGround)) {
        isGrounded = hit.distance <= distGround + deltaGround;
        surfaceNormal = hit.normal;
        SetJumpIcon(2);
        Time::SetTimeScale(kAirTimeScale);
    } else {
        isGrounded = false;
        // With nothing under him world up becomes the normal, so the next probe points straight
        // down and the turn below starts to bring him upright.
        surfaceNormal = Vector3::Up();
    }
    myNormal = surfaceNormal;

    // Built from his right after the stick has turned him, so the steering survives the alignment.
    // Right (1,0,0) with normal (0,1,0) gives (0,0,1). When his right lies along the normal the
    // result has no length and the rotation is left alone.
    const Vector3 forward = Vector3::Cross(transform()->right(), myNormal);
    if (forward.SqrMagnitude() > 1e-8f) {
        const Quaternion target = Quaternion::LookRotation(forward, myNormal);
        // Covers only a fraction of the remaining angle in each step, which rounds off the change
        // from one surface to another.
        transform()->SetRotation(Quaternion::Lerp(transform()->rotation(), target, lerpSpeed * dt));
    }
    transform()->Translate(Vector3::Forward() * (TouchControls::GetAxis("VCrawlJoystick") * moveSpeed * dt));
}

void ThirdPersonCharacter::JumpTowardsWall(Vector3 point, Vector3 normal) {
    jumping = true;
    // Kinematic for the flight, so that physics does not pull against the positions the coroutine
    // writes.
    if (Rigidbody* rb = m_Rigidbody.Get()) rb->SetIsKinematic(true);
    const Vector3 orgPos = transform()->position();
    // Stops short of the surface along its normal. If distGround were 0.5, a hit at z = 10 with
    // normal (0,0,-1) would put him at z = 8.5.
    const Vector3 dstPos = point + normal * (distGround + 1.0f);
    const Quaternion dstRot =
        OnSurface(*transform(), AbsComponents(Vector3::Cross(transform()->right(), normal)), normal);
    StartCoroutine(jumpTowardsWallTime(orgPos, dstPos, dstRot, normal));
}

// Moves him in a straight line at even speed, then hands him over to the crawl. The arguments are
// taken by value because the coroutine goes on after JumpTowardsWall has returned.
Routine ThirdPersonCharacter::jumpTowardsWallTime(Vector3 orgPos, Vector3 dstPos, Quaternion dstRot, Vector3 normal) {
    float t = 0.0f;
    do {
        t += Time::deltaTime();
        SetRopePoint(1, RefRopeOrigin);
        // The clamp holds him at dstPos during the hang: t = 0.25 is a quarter of the way, t = 1.2
        // is still the end.
        transform()->SetPosition(Vector3::Lerp(orgPos, dstPos, std::clamp(t / kDockFlight, 0.0f, 1.0f)));
        SetCameraPivot(kPivotDocking);
        // Skipped once he has arrived, when there is no direction left to look in.
        if ((dstPos - transform()->position()).SqrMagnitude() > 1e-6f) transform()->LookAt(dstPos);
        co_await NextFrame{};
    } while (t < kDockFlight + kDockHang);

    SetCameraPivot(kPivotDocked);
    ShowStick(false);
    CameraMode = Crawller;
    DontCheckRope = false;
    SetRopeVisible(false);
    // Replaces the look towards the target with the surface pose. Rotation and myNormal must both
    // be in place before `jumping` is cleared, since the next crawl step probes along -myNormal.
    transform()->SetRotation(dstRot);
    myNormal = normal;
    if (Rigidbody* rb = m_Rigidbody.Get()) rb->SetIsKinematic(false);
    jumping = false;
}

// The short grab: the same stand-off as the dock, but with no flight. `jumping` is set and cleared
// within this one call.
void ThirdPersonCharacter::JumpToWall(Vector3 point, Vector3 normal) {
    Log::Info("ssssssssssssssssssssssssssssssssssssssssssssssss");
    jumping = true;
    if (Rigidbody* rb = m_Rigidbody.Get()) rb->SetIsKinematic(true);
    const Vector3 dstPos = point + normal * (distGround + 1.0f);
    const Quaternion dstRot = OnSurface(*transform(), Vector3::Cross(transform()->right(), normal), normal);
    JumpNow(dstPos, dstRot, normal);
}

void ThirdPersonCharacter::JumpNow(Vector3 dstPos, Quaternion dstRot, Vector3 normal) {
    Log::Info("ttttttttttttttttttttttttttttttttttttttttttttttttttttttttt");
    transform()->SetPositionAndRotation(dstPos, dstRot);
    myNormal = normal;
    if (Rigidbody* rb = m_Rigidbody.Get()) {
        rb->SetIsKinematic(false);
        // Drops the speed he arrived with, which would otherwise carry him on once the body is no
        // longer kinematic.
        rb->SetVelocity(Vector3::Zero());
    }
    jumping = false;
}

void ThirdPersonCharacter::UpdateCrawlAnimator() {
    Animator* a = m_Animator.Get();
    if (a) {
        const float dt = Time::deltaTime();
        a->SetFloat("Forward", TouchControls::GetAxis("VCrawlJoystick"), kDamp, dt);
        a->SetFloat("Turn", TouchControls::GetAxis("HCrawlJoystick"), kDamp, dt);
        a->SetBool("Crawl", true);
    }
    // Written even when there is no animator, since the ground check does not depend on one.
    m_GroundCheckDistance = 0.01f;
}

}  // namespace qv
