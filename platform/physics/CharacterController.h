#pragma once
#include <memory>

#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace qv {

/// An upright capsule that code moves with Move(): it slides along what it
/// hits, climbs steps up to stepOffset, walks up ground no steeper than
/// slopeLimit and treats steeper ground as a wall. It is kinematic: bodies it
/// runs into block it (and Bullet pushes them out of its way); it takes part
/// in triggers like a body, but triggers never block it. It never applies
/// gravity itself, and it does not climb onto other characters or onto bodies
/// that can be pushed around.
///
/// One Move, in this order:
///   1. the horizontal part, swept with the capsule and slid along each surface
///      it meets (up to four times);
///   2. if that was stopped low down by something no taller than stepOffset
///      while standing on ground, it is tried again lifted by stepOffset, and
///      kept if it got further and came down on walkable ground;
///   3. the vertical part, swept exactly with the top or bottom sphere; moving
///      down (or not at all), walkable ground within skinWidth below is snapped
///      to, so a grounded controller rests exactly on the surface. Steep ground
///      underneath is slid down.
class CharacterController : public Collider {
public:
    /// Moves by `motion` (world metres) and reports what it touched. A controller that is
    /// disabled or on an inactive object does not move.
    CollisionFlags Move(const Vector3& motion);

    float radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Full height, ends included; never less than 2 * radius.
    float height() const { return m_height; }
    void SetHeight(float height);
    /// Metres of step it climbs.
    float stepOffset() const { return m_stepOffset; }
    void SetStepOffset(float stepOffset);
    /// Degrees from flat; steeper ground is a wall.
    float slopeLimit() const { return m_slopeLimit; }
    void SetSlopeLimit(float degrees);
    /// Walkable ground this close below it (metres) is snapped to and counts as standing on.
    float skinWidth() const { return m_skinWidth; }
    void SetSkinWidth(float skinWidth);
    /// Moves shorter than this (metres) are skipped.
    float minMoveDistance() const { return m_minMoveDistance; }
    void SetMinMoveDistance(float distance);

    /// True when the last Move ended standing on walkable ground.
    bool isGrounded() const { return m_isGrounded; }
    /// Distance covered by the last Move divided by the frame time (m/s).
    Vector3 velocity() const { return m_velocity; }
    CollisionFlags collisionFlags() const { return m_collisionFlags; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
    bool CanJoinBody() const override { return false; }
    bool IsController() const override { return true; }

private:
    struct Capsule {
        float radius;
        float half;  ///< half the length of the straight part
    };
    struct SideResult {
        Vector3 centre;
        CollisionFlags flags = CollisionFlags::None;
        bool blockedLow = false;
    };

    Capsule Dimensions() const;
    SideResult Slide(const Capsule& cap, Vector3 centre, Vector3 motion) const;
    /// Exact sweep of the end sphere centred at `sphere` along `dir`; `travel` is how far it may go.
    bool Probe(const Capsule& cap, const Vector3& sphere, const Vector3& dir, float reach, float& travel,
               RaycastHit& hit, Vector3& face) const;
    /// Moves the capsule up by at most `distance`; returns how far it got.
    float Rise(const Capsule& cap, Vector3& centre, float distance, CollisionFlags& flags) const;
    /// Moves the capsule down by `distance` (snapping onto ground up to skinWidth further when `snap`).
    /// Returns true when it ended on walkable ground, whose contact height goes to `groundY`.
    bool Descend(const Capsule& cap, Vector3& centre, float distance, bool snap, CollisionFlags& flags,
                 float* groundY = nullptr) const;

    float m_radius = 0.5f;
    float m_height = 2.0f;
    float m_stepOffset = 0.3f;
    float m_slopeLimit = 45.0f;
    float m_skinWidth = 0.08f;
    float m_minMoveDistance = 0.001f;

    bool m_isGrounded = false;
    Vector3 m_velocity{};
    CollisionFlags m_collisionFlags = CollisionFlags::None;
    bool m_warnedInactive = false;
};

}  // namespace qv
