#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

namespace qv {

class Animator;

/// A pedestrian's body: turns it towards where it is asked to go and tells its
/// animator how fast it walks, so the rig's poser shows it standing, walking or
/// running. The walk-mesh agent carries the body along; this only turns and animates.
class ThirdPersonCharacter1 : public Component {
public:
    /// degrees per second of turn while walking and while standing
    float m_MovingTurnSpeed = 360.0f;
    float m_StationaryTurnSpeed = 180.0f;
    /// metres per second shown as a full-speed run ("Forward" 1); a stroll reads as a walk
    float m_RunSpeed = 2.0f;

    void Awake() override;

    /// Walks with `velocity` (world space, m/s): turns the body towards it and sets
    /// the animator's "Forward", "Turn", "Crouch" and "OnGround"; a jump on the ground
    /// fires "Jump". Only the heading turns: the body stays upright.
    void Move(Vector3 velocity, bool crouch, bool jump);

    /// The last values given to the animator, for the HUD-less checks of tests.
    float forwardAmount() const { return m_ForwardAmount; }
    float turnAmount() const { return m_TurnAmount; }

private:
    Animator* m_Animator = nullptr;
    float m_ForwardAmount = 0.0f;
    float m_TurnAmount = 0.0f;
};

}  // namespace qv
