#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/world/Layers.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class Animator;
class AudioSource;
class BoxCollider;
class CapsuleCollider;
class LineRenderer;
class Rigidbody;
class ThirdPersonUserControl;
class weapons;

/// The ground modes (`Adventure`, `Standard`) and the wall crawl (`Crawller`).
enum CharacterCameraMode { Adventure = 0, Standard = 1, Crawller = 2 };

/// The ground hero's body. Each physics step `Move` (called by the input driver):
///   1. runs the wall-crawl check (stick to a wall ahead on a jump, fly to the wall
///      under the camera's aim on dock, jump off or right itself on top);
///   2. on a wall: presses the hero against it and only animates;
///   3. otherwise: ground ray, extra turning, jump or stronger gravity, crouch with
///      a headroom check, then the animation parameters, rope swing, roll and
///      footsteps.
/// The animator then moves the body through root motion (OnAnimatorMove). Every frame
/// the rope follows the hand and a held "superkick" keeps the kick going.
class ThirdPersonCharacter : public Component {
public:
    /// deg/s of extra turn at full forward amount
    float m_MovingTurnSpeed = 360.0f;
    /// deg/s of extra turn when standing
    float m_StationaryTurnSpeed = 180.0f;
    /// m/s upwards given by a jump
    float m_JumpPower = 12.0f;
    /// gravity acts this many times while airborne
    float m_GravityMultiplier = 2.0f;
    /// phase offset of the leading-leg parameter
    float m_RunCycleLegOffset = 0.2f;
    float m_MoveSpeedMultiplier = 1.0f;
    /// animation playback speed while moving on the ground
    float m_AnimSpeedMultiplier = 1.0f;
    /// metres of ground ray below the probe point
    float m_GroundCheckDistance = 0.1f;
    CharacterCameraMode CameraMode = Adventure;

    bool m_IsGrounded = false;
    float m_OrigGroundCheckDistance = 0.0f;
    /// radians
    float m_TurnAmount = 0.0f;
    float m_ForwardAmount = 0.0f;
    Vector3 m_GroundNormal = Vector3::Up();
    float m_CapsuleHeight = 0.0f;
    Vector3 m_CapsuleCenter;
    bool m_Crouching = false;
    bool dead = false;
    float m_Yaw = 0.0f;
    /// step-cycle distance between footsteps
    float m_StepInterval = 1.6f;
    bool footsSoundActive = true;
    /// Element 0 is the clip played last.
    std::vector<std::shared_ptr<AudioClip>> m_FootstepSounds;
    float m_StepCycle = 0.0f;
    float m_NextStep = 0.0f;
    Ref<AudioSource> m_AudioSource;
    /// Swing request for the next step (set by the input driver).
    bool Swing = false;
    /// Dock held in the last step.
    bool docking = false;
    /// Roll request for the next step (set by the input driver).
    bool Roll = false;
    /// The web line: point 0 at the anchor or rope end, point 1 at the hand.
    Ref<LineRenderer> Rope;
    Ref<GameObject> RefRopeOrigin;
    /// The swinging rope end; carries its own Animation.
    Ref<GameObject> RefRopeEnd;

    /// m/s of crawling at full stick
    float moveSpeed = 10.0f;
    /// deg/s of crawl turning at full stick
    float turnSpeed = 180.0f;
    /// rate at which the body follows the surface normal
    float lerpSpeed = 10.0f;
    /// m/s² pressing the hero against the surface
    float gravity = 10.0f;
    bool isGrounded = false;
    /// metres of tolerance added to distGround
    float deltaGround = 0.2f;
    /// metres of reach of the jump-to-wall ray
    float jumpRange = 10.0f;
    Vector3 surfaceNormal = Vector3::Up();
    Vector3 myNormal = Vector3::Up();
    /// metres from the origin to the feet (box half height minus box centre height)
    float distGround = 0.0f;
    /// A transfer to a wall is under way; the wall check is skipped.
    bool jumping = false;

    Ref<BoxCollider> boxCollider;
    LayerMask CrawlerGround = LayerMask::Of({kLayerCrawlerGround});
    /// Touch joysticks of the ground and the crawl mode; one is shown at a time.
    std::string WalkJoystick = "WalkJoystick";
    std::string CrawlJoystick = "CrawlJoystick";
    /// The follow camera; its parent is the camera pivot.
    Ref<GameObject> Cam;
    /// Carries the super kick's sphere trigger.
    Ref<GameObject> superkick;
    /// Action buttons hidden when a swing starts.
    int totalbtn = 17;
    /// Keeps the web line up during a dock flight.
    bool DontCheckRope = false;
    std::shared_ptr<AudioClip> SwingSound;

    /// Camera pivot positions (local).
    static constexpr Vector3 kPivotGround{0.0f, 3.8f, -1.0f};
    static constexpr Vector3 kPivotWall{0.0f, 1.5f, -1.0f};
    static constexpr Vector3 kPivotDocking{0.0f, 2.0f, -3.0f};
    static constexpr Vector3 kPivotDocked{0.0f, 1.7f, -3.0f};
    /// Seconds the super kick's collider stays on after the last held frame.
    static constexpr float kKickTime = 1.0f;
    /// Time scale from a jump press, in the air and on a wall.
    static constexpr float kAirTimeScale = 0.8f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnAnimatorMove() override;

    /// One physics step of movement; `move` is world space, length up to 1.
    void Move(Vector3 move, bool crouch, bool jump, bool dock);
    void kicking();
    void kickoff();
    /// Death pose; ends both hero components.
    void OnDeath();
    /// Turns the hero's yaw towards the main camera's.
    void UpdateRotation();

    void CheckForWallClimb(bool jump, bool dock);
    /// Starts the dock flight to a surface point.
    void JumpTowardsWall(Vector3 point, Vector3 normal);
    void JumpToWall(Vector3 point, Vector3 normal);
    void JumpNow(Vector3 dstPos, Quaternion dstRot, Vector3 normal);
    Routine jumpTowardsWallTime(Vector3 orgPos, Vector3 dstPos, Quaternion dstRot, Vector3 normal);

    Rigidbody* body() const { return m_Rigidbody.Get(); }
    Animator* animator() const { return m_Animator.Get(); }
    CapsuleCollider* capsule() const { return m_Capsule.Get(); }

private:
    void CheckGroundStatus();
    void ApplyExtraTurnRotation();
    void HandleGroundedMovement(bool crouch, bool jump);
    void HandleAirborneMovement();
    void ScaleCapsuleForCrouching(bool crouch);
    void PreventStandingInLowHeadroom();
    bool HeadroomBlocked() const;
    void UpdateAnimator(Vector3 move);
    void UpdateCrawlAnimator();
    void ProgressStepCycle(float speed);
    void PlayFootStepAudio();
    void SetCameraPivot(Vector3 local);
    void ShowStick(bool walk);
    void SetJumpIcon(int sprite);
    void HideActionButtons();
    void SetRopeVisible(bool visible);
    bool RopeVisible() const;
    void SetRopeEndAnimation(bool on);
    void SetRopePoint(int index, const Ref<GameObject>& at);
    bool InState(int stateHash) const;
    std::uint32_t GroundMask() const;

    Ref<Rigidbody> m_Rigidbody;
    Ref<Animator> m_Animator;
    Ref<CapsuleCollider> m_Capsule;
    Ref<ThirdPersonUserControl> m_UserControl;
    Ref<weapons> m_Weapons;
};

}  // namespace qv
