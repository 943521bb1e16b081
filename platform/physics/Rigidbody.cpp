/*
 * Wraps one Bullet rigid body and keeps it consistent with the object's transform, whose origin
 * may differ from the centre of mass that Bullet simulates. Solid colliders become children of a
 * compound shape, while triggers keep their own collision objects and are carried along as
 * followers. Shape, mass and centre changes meet in UpdateMassProperties, which rebuilds
 * everything derived from them. Around a Bullet step, ApplyPendingMoves must run before it and
 * WriteBack after it, because the first records activity that the second reads. Setters act on the
 * Bullet body while it is in the world, and the transform catches up in WriteBack.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeQueries.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// Bodies slower than this for two seconds fall asleep.
constexpr float kSleepLinear = 0.1f;   // m/s
constexpr float kSleepAngular = 0.1f;  // rad/s
constexpr float kMovedEpsilon = 1e-5f;

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

btTransform Offset(const Vector3& v) { return btTransform(btQuaternion::getIdentity(), ToBt(v)); }

// Compares squared distance to avoid a root. The absolute value of the dot product makes q and -q
// count as equal, since both describe the same rotation.
bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > kMovedEpsilon * kMovedEpsilon) return false;
    const btQuaternion qa = a.getRotation(), qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < kMovedEpsilon;
}

}  // namespace

Rigidbody::Rigidbody() {
    m_compound = std::make_unique<btCompoundShape>(true);
    // There is no motion state, so Bullet never reports poses by itself; WriteBack reads them from
    // the body. The inertia here only lasts until UpdateMassProperties computes a real one.
    btRigidBody::btRigidBodyConstructionInfo info(m_mass, nullptr, m_compound.get(), btVector3(0.1f, 0.1f, 0.1f));
    m_body = std::make_unique<btRigidBody>(info);
    m_body->setUserPointer(this);
    m_body->setUserIndex(PhysicsWorld::kBodyObject);
    // Keeps the world from overwriting this body's gravity when it is added, so that ApplyGravity
    // alone decides whether it is pulled.
    m_body->setFlags(m_body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    m_body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    m_body->setDamping(0.0f, 0.0f);
}

Rigidbody::~Rigidbody() {
    // IfCreated rather than Get, so that destroying a body cannot bring a new world into being
    // during teardown.
    if (PhysicsWorld* world = PhysicsWorld::IfCreated()) world->RemoveBody(*this);
}

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfCreated()) world->RemoveBody(*this);
}

// ---------------------------------------------------------------------------
// Properties

void Rigidbody::SetMass(float mass) {
    // Written as a negated comparison so that NaN is refused too: NaN > 0 is false, which makes
    // the condition true.
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
        Log::Warning("Rigidbody on '" + name() + "': a mass must be above zero; kept " + std::to_string(m_mass) +
                     " kg");
        return;
    }
    m_mass = mass;
    UpdateMassProperties();
}

void Rigidbody::SetDrag(float drag) {
    if (!(drag >= 0.0f) || !std::isfinite(drag)) {
        Log::Warning("Rigidbody on '" + name() + "': drag must be zero or more; kept the old value");
        return;
    }
    m_drag = drag;
    // ApplyDamping stores here the step length its factors were worked out for. No real step is
    // negative, so -1 marks those factors as out of date.
    m_dampingDt = -1.0f;
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    if (!(angularDrag >= 0.0f) || !std::isfinite(angularDrag)) {
        Log::Warning("Rigidbody on '" + name() + "': angular drag must be zero or more; kept the old value");
        return;
    }
    m_angularDrag = angularDrag;
    m_dampingDt = -1.0f;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    ApplyGravity(Physics::gravity);
    // A sleeping body is not integrated, so without waking it would stay hanging after gravity is
    // turned on.
    WakeUp();
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == m_isKinematic) return;
    m_isKinematic = kinematic;
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    UpdateMassProperties();
    // Must follow UpdateMassProperties: Bullet's setGravity converts the acceleration into a force
    // using the body's current mass, which the kinematic switch has just changed to or from zero.
    ApplyGravity(Physics::gravity);
    if (m_inWorld) PhysicsWorld::Get().RefileBody(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    ApplyFactors();
    WakeUp();
}

void Rigidbody::ApplyFactors() {
    using RC = RigidbodyConstraints;
    // Each factor is 0 for a frozen world axis and 1 for a free one; freezing only position Y
    // gives (1, 0, 1). Bullet multiplies impulses by it, and the velocity setters reuse it.
    const btVector3 linear(HasAny(m_constraints, RC::FreezePositionX) ? 0.0f : 1.0f,
                           HasAny(m_constraints, RC::FreezePositionY) ? 0.0f : 1.0f,
                           HasAny(m_constraints, RC::FreezePositionZ) ? 0.0f : 1.0f);
    const btVector3 angular(HasAny(m_constraints, RC::FreezeRotationX) ? 0.0f : 1.0f,
                            HasAny(m_constraints, RC::FreezeRotationY) ? 0.0f : 1.0f,
                            HasAny(m_constraints, RC::FreezeRotationZ) ? 0.0f : 1.0f);
    m_body->setLinearFactor(linear);
    m_body->setAngularFactor(angular);
    // The solver honours the factors, but gyroscopic terms can sneak past them.
    m_body->setLinearVelocity(m_body->getLinearVelocity() * linear);
    m_body->setAngularVelocity(m_body->getAngularVelocity() * angular);
}

Vector3 Rigidbody::velocity() const {
    // A sleeping dynamic body reports exactly zero, whatever remainder Bullet may still hold.
    // Kinematic bodies skip this test because their velocity comes from their moves, not from
    // being awake.
    if (m_inWorld && !m_isKinematic && !m_body->isActive()) return {};
    return FromBt(m_body->getLinearVelocity());
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Log::Warning("Rigidbody on '" + name() + "' was given a velocity that is not a number; ignored");
        return;
    }
    // The factor strips frozen axes at once: with Y frozen, (3, 4, 0) is stored as (3, 0, 0).
    m_body->setLinearVelocity(ToBt(v) * m_body->getLinearFactor());
    WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
    if (m_inWorld && !m_isKinematic && !m_body->isActive()) return {};
    return FromBt(m_body->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Finite(w)) {
        Log::Warning("Rigidbody on '" + name() + "' was given an angular velocity that is not a number; ignored");
        return;
    }
    m_body->setAngularVelocity(ToBt(w) * m_body->getAngularFactor());
    WakeUp();
}

void Rigidbody::SetCenterOfMass(const Vector3& localCentre) {
    if (!Finite(localCentre)) {
        Log::Warning("Rigidbody on '" + name() + "' was given a centre of mass that is not a number; ignored");
        return;
    }
    // From now on UpdateMassProperties keeps this centre instead of deriving one from the solid
    // shapes, until ResetCenterOfMass clears the flag.
    m_customCenterOfMass = true;
    m_centerOfMass = localCentre;
    UpdateMassProperties();
}

void Rigidbody::ResetCenterOfMass() {
    m_customCenterOfMass = false;
    UpdateMassProperties();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // Bullet's body origin is the centre of mass itself. Outside the world the body pose may be
    // stale, so the transform is used; only its rotation and position are applied, not its scale.
    if (m_inWorld) return FromBt(m_body->getWorldTransform().getOrigin());
    return transform()->position() + transform()->rotation() * m_centerOfMass;
}

Vector3 Rigidbody::position() const {
    if (!m_inWorld) return transform()->position();
    // Undoes BodyPoseFor. With a centre of mass at (0, 1, 0), no rotation and a body origin of (5,
    // 3, 0), the object's position is (5, 2, 0).
    return FromBt((m_body->getWorldTransform() * Offset(-m_centerOfMass)).getOrigin());
}

Quaternion Rigidbody::rotation() const {
    if (!m_inWorld) return transform()->rotation();
    return FromBt(m_body->getWorldTransform().getRotation());
}

void Rigidbody::SetPosition(const Vector3& p) {
    if (!Finite(p)) {
        Log::Warning("Rigidbody on '" + name() + "' was given a position that is not a number; ignored");
        return;
    }
    if (!m_inWorld) {
        transform()->SetPosition(p);
        return;
    }
    const btTransform pose = BodyPoseFor(ToBt(p, rotation()));
    m_body->setWorldTransform(pose);
    // Bullet derives a kinematic body's velocity from the gap between these two poses, so setting
    // both makes this a jump that pushes nothing along the way.
    m_body->setInterpolationWorldTransform(pose);
    PhysicsWorld::Get().dynamics().updateSingleAabb(m_body.get());
    PlaceFollowers();
    // Makes WriteBack copy the pose to the transform even for a kinematic body, which it otherwise
    // skips.
    m_movedThisStep = true;
    WakeUp();
}

void Rigidbody::SetRotation(const Quaternion& q) {
    if (!m_inWorld) {
        transform()->SetRotation(q);
        return;
    }
    // Built from the object's position, so the turn is about the object's origin; with an offset
    // centre of mass, that centre swings round it.
    const btTransform pose = BodyPoseFor(ToBt(position(), q.Normalized()));
    m_body->setWorldTransform(pose);
    m_body->setInterpolationWorldTransform(pose);
    PhysicsWorld::Get().dynamics().updateSingleAabb(m_body.get());
    PlaceFollowers();
    m_movedThisStep = true;
    WakeUp();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Finite(p)) {
        Log::Warning("Rigidbody on '" + name() + "': MovePosition to a point that is not a number; ignored");
        return;
    }
    // Only stores the target; ApplyPendingMoves uses it up at the next step. Of several calls
    // before that step, the last one wins.
    m_hasMovePosition = true;
    m_movePosition = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    m_hasMoveRotation = true;
    m_moveRotation = q.Normalized();
}

// ---------------------------------------------------------------------------
// Forces

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!m_inWorld || m_isKinematic) return;
    if (!Finite(force)) {
        Log::Warning("Rigidbody on '" + name() + "': a force that is not a number was ignored");
        return;
    }
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: m_body->applyCentralForce(f); break;
        // Multiplying by the mass cancels Bullet's division: for 2 kg, an acceleration of 10
        // becomes a force of 20 and still yields 10 m/s².
        case ForceMode::Acceleration: m_body->applyCentralForce(f * m_mass); break;
        case ForceMode::Impulse: m_body->applyCentralImpulse(f); break;
        case ForceMode::VelocityChange:
            // Writes the velocity directly, so the frozen-axis factor that Bullet applies to
            // impulses has to be applied here by hand.
            m_body->setLinearVelocity(m_body->getLinearVelocity() + f * m_body->getLinearFactor());
            break;
    }
    m_body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (!m_inWorld || m_isKinematic) return;
    if (!Finite(torque)) {
        Log::Warning("Rigidbody on '" + name() + "': a torque that is not a number was ignored");
        return;
    }
    const btVector3 t = ToBt(torque);
    // Bullet stores the inverse inertia. Inverting it again gives the world-space tensor that
    // turns a wanted angular acceleration into the torque producing it.
    const btMatrix3x3 inertia = m_body->getInvInertiaTensorWorld().inverse();
    switch (mode) {
        case ForceMode::Force: m_body->applyTorque(t); break;
        case ForceMode::Acceleration: m_body->applyTorque(inertia * t); break;
        case ForceMode::Impulse: m_body->applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange:
            m_body->setAngularVelocity(m_body->getAngularVelocity() + t * m_body->getAngularFactor());
            break;
    }
    m_body->activate(true);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!m_inWorld || m_isKinematic) return;
    if (!Finite(force) || !Finite(worldPoint)) {
        Log::Warning("Rigidbody on '" + name() + "': a force that is not a number was ignored");
        return;
    }
    const btVector3 f = ToBt(force);
    // Bullet expects the lever arm from the centre of mass in world axes, not a world point.
    const btVector3 rel = ToBt(worldPoint) - m_body->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force: m_body->applyForce(f, rel); break;
        case ForceMode::Acceleration: m_body->applyForce(f * m_mass, rel); break;
        case ForceMode::Impulse: m_body->applyImpulse(f, rel); break;
        // An impulse scaled by mass changes the linear velocity by exactly f, while the spin it
        // adds still depends on the lever arm and the inertia.
        case ForceMode::VelocityChange: m_body->applyImpulse(f * m_mass, rel); break;
    }
    m_body->activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!m_inWorld || m_isKinematic) return;
    if (!std::isfinite(explosionForce) || !Finite(centre) || !std::isfinite(radius) ||
        !std::isfinite(upwardsModifier)) {
        Log::Warning("Rigidbody on '" + name() + "': an explosion with values that are not numbers was ignored");
        return;
    }
    const Vector3 com = worldCenterOfMass();
    float distance = std::numeric_limits<float>::infinity();
    // Falloff is measured to the nearest point of any solid collider, so a large body is hit by
    // its closest side even when its centre lies out of range.
    for (const Collider* c : m_solids)
        distance = std::min(distance, Vector3::Distance(c->ClosestPoint(centre), centre));
    if (m_solids.empty()) distance = Vector3::Distance(com, centre);
    radius = std::fabs(radius);
    if (radius > 0.0f && distance > radius) return;
    // Linear falloff: radius 10 and distance 2.5 give 0.75 of the force. A radius of zero means
    // full strength at any distance, and a negative one was made positive above.
    const float strength = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Lowers the apparent source, tilting the push upwards without affecting the falloff. With the
    // centre at the origin, the mass centre at (3, 0, 0) and a modifier of 4, the direction is
    // (0.6, 0.8, 0).
    Vector3 direction = (com - (centre - Vector3::Up() * upwardsModifier)).Normalized();
    // When source and mass centre coincide there is no direction to push in, so the force goes
    // straight up instead of vanishing.
    if (direction == Vector3::Zero()) direction = Vector3::Up();
    AddForce(direction * (explosionForce * strength), mode);
}

void Rigidbody::Sleep() {
    if (!m_inWorld || m_isKinematic) return;
    m_body->setLinearVelocity(btVector3(0, 0, 0));
    m_body->setAngularVelocity(btVector3(0, 0, 0));
    // Drops forces already queued for the next step, which would otherwise act once the body
    // wakes.
    m_body->clearForces();
    m_body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (m_inWorld && !m_isKinematic) m_body->activate(true);
}

bool Rigidbody::IsSleeping() const { return m_inWorld && !m_isKinematic && !m_body->isActive(); }

// ---------------------------------------------------------------------------
// Shape and mass

btTransform Rigidbody::ObjectPose() const { return ToBt(transform()->position(), transform()->rotation()); }

// Multiplying on the right applies the offset along the object's own axes, so the centre of mass
// turns with the object.
btTransform Rigidbody::BodyPoseFor(const btTransform& objectPose) const { return objectPose * Offset(m_centerOfMass); }

btTransform Rigidbody::LocalShapePose(const Collider& c) const {
    // Both poses come from transforms, so the object's place in the world cancels out. The body
    // frame shares the object's axes and differs only in origin, so subtracting the centre of mass
    // completes the change of frame.
    btTransform local = ObjectPose().inverse() * c.ShapePoseFromTransform();
    local.setOrigin(local.getOrigin() - ToBt(m_centerOfMass));
    return local;
}

// A trigger must not add mass or contacts to the body, so it gets its own collision object and
// only its offset from the object is remembered. A solid joins the compound, which changes the
// mass centre and inertia.
void Rigidbody::Attach(Collider& c) {
    c.m_body = this;
    if (c.m_isTrigger) {
        const btTransform local = ObjectPose().inverse() * c.ShapePoseFromTransform();
        m_followers.push_back({&c, FromBt(local.getOrigin()), FromBt(local.getRotation())});
        PhysicsWorld::Get().AddStandalone(c);
        PlaceFollowers();
    } else {
        m_solids.push_back(&c);
        m_compound->addChildShape(LocalShapePose(c), c.m_shape.get());
        UpdateMassProperties();
        // The first solid gives the body a shape to collide with, so its broadphase entry has to
        // be filed again; Detach does the reverse for the last one.
        if (m_solids.size() == 1) PhysicsWorld::Get().RefileBody(*this);
    }
    WakeUp();
}

void Rigidbody::Detach(Collider& c) {
    // Searches the lists rather than asking the collider whether it is a trigger, so a collider
    // leaves by the way it came in even if its flag has changed since.
    auto follower =
        std::find_if(m_followers.begin(), m_followers.end(), [&c](const Follower& f) { return f.collider == &c; });
    if (follower != m_followers.end()) {
        m_followers.erase(follower);
        PhysicsWorld::Get().RemoveStandalone(c);
    } else if (std::find(m_solids.begin(), m_solids.end(), &c) != m_solids.end()) {
        std::erase(m_solids, &c);
        m_compound->removeChildShape(c.m_shape.get());
        UpdateMassProperties();
        if (m_solids.empty()) PhysicsWorld::Get().RefileBody(*this);
    }
    c.m_body = nullptr;
    WakeUp();
}

void Rigidbody::ColliderMoved(Collider& c) {
    for (Follower& f : m_followers) {
        if (f.collider != &c) continue;
        const btTransform local = ObjectPose().inverse() * c.ShapePoseFromTransform();
        f.localPosition = FromBt(local.getOrigin());
        f.localRotation = FromBt(local.getRotation());
        PlaceFollowers();
        return;
    }
    // Searches by shape pointer because compound indices need not follow the order of m_solids:
    // Bullet fills a removed child's slot with the last child.
    for (int i = 0; i < m_compound->getNumChildShapes(); ++i) {
        if (m_compound->getChildShape(i) != c.m_shape.get()) continue;
        // When collider and body moved together their relative pose is unchanged, and the mass
        // rebuild and wake-up are skipped. The tolerance absorbs rounding from going through world
        // poses.
        if (!SamePose(m_compound->getChildTransform(i), LocalShapePose(c))) {
            UpdateMassProperties();
            WakeUp();
        }
        return;
    }
}

// The order matters: the centre of mass comes first because child poses are relative to it, the
// inertia then depends on those poses, and the body pose is set from the new centre so that the
// object itself stays where its transform says.
void Rigidbody::UpdateMassProperties() {
    const btTransform objectPose = ObjectPose();
    const btTransform toObject = objectPose.inverse();
    if (!m_customCenterOfMass) {
        // Uniform density: the volume-weighted centre of the solid shapes.
        btVector3 sum(0, 0, 0);
        float total = 0.0f;
        for (const Collider* c : m_solids) {
            // The floor keeps a shape without volume in the average and stops the total from being
            // zero while there are solids.
            const float volume = std::max(ShapeQueries::Volume(*c->m_shape), 1e-9f);
            // Volumes of 1 at x = 0 and 3 at x = 4 give (0 + 12) / 4, a centre at x = 3. With no
            // solids the centre is the object's origin.
            sum += (toObject * c->ShapePoseFromTransform()).getOrigin() * volume;
            total += volume;
        }
        m_centerOfMass = total > 0.0f ? FromBt(sum / total) : Vector3::Zero();
    }
    for (int i = 0; i < m_compound->getNumChildShapes(); ++i) {
        const auto* c = static_cast<const Collider*>(m_compound->getChildShape(i)->getUserPointer());
        // Passing false postpones the bounds update, which is done once after the loop instead of
        // per child.
        if (c) m_compound->updateChildTransform(i, LocalShapePose(*c), false);
    }
    m_compound->recalculateLocalAabb();

    // Bullet treats zero mass as immovable by forces. m_mass keeps the set value for when the body
    // becomes dynamic again.
    const float mass = m_isKinematic ? 0.0f : m_mass;
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // Bullet's compound inertia is that of a box around all children. With a single child the
        // shape's own formula is available and more accurate.
        if (m_compound->getNumChildShapes() == 1) {
            // One shape: its own inertia turned into the body frame, moved by the parallel-axis rule.
            btVector3 own;
            m_compound->getChildShape(0)->calculateLocalInertia(mass, own);
            const btTransform& child = m_compound->getChildTransform(0);
            const btMatrix3x3 r = child.getBasis();
            const btVector3 d = child.getOrigin();
            for (int a = 0; a < 3; ++a) {
                float value = 0.0f;
                // The diagonal of R * I * R^T. Bullet's body takes only a diagonal inertia, so the
                // off-diagonal terms are not computed.
                for (int k = 0; k < 3; ++k) value += r[a][k] * r[a][k] * own[k];
                // For mass 2 and an offset of (0, 3, 0), the x and z axes gain 2 * 9 = 18 and the
                // y axis gains nothing, since the offset lies along it.
                inertia[a] = value + mass * (d.length2() - d[a] * d[a]);
            }
        } else if (m_compound->getNumChildShapes() > 1) {
            m_compound->calculateLocalInertia(mass, inertia);
        } else {
            // Bullet reads zero inertia as infinite, so a body without shapes needs some value
            // here or torques could not turn it.
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        }
    }
    m_body->setMassProps(mass, inertia);
    // setMassProps marks a massless body as static, so that flag is cleared and the kinematic one
    // set instead; this must come after that call.
    int flags =
        m_body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (m_isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    m_body->setCollisionFlags(flags);
    m_body->updateInertiaTensor();

    const btTransform pose = BodyPoseFor(objectPose);
    m_body->setWorldTransform(pose);
    m_body->setInterpolationWorldTransform(pose);

    // One collider sitting exactly on the body's frame is used as the body's shape
    // itself: Bullet's direct shape pairs are cheaper than going through a compound.
    btCollisionShape* shape = m_compound.get();
    if (m_compound->getNumChildShapes() == 1) {
        const btTransform& child = m_compound->getChildTransform(0);
        const btQuaternion q = child.getRotation();
        // For a unit quaternion, w near 1 or -1 means no rotation. Both tests are needed because
        // using the child directly discards its local pose.
        if (child.getOrigin().length2() < 1e-12f && std::fabs(std::fabs(q.getW()) - 1.0f) < 1e-6f) {
            shape = m_compound->getChildShape(0);
        }
    }
    if (m_body->getCollisionShape() != shape) {
        m_body->setCollisionShape(shape);
        if (m_inWorld) PhysicsWorld::Get().RefileBody(*this);  // cached pair algorithms were for the old shape
    }
    // A body can be in the world before it has a broadphase entry, and there are no bounds to
    // refresh until it does.
    if (m_inWorld && m_body->getBroadphaseHandle()) PhysicsWorld::Get().dynamics().updateSingleAabb(m_body.get());
}

// ---------------------------------------------------------------------------
// Stepping

void Rigidbody::ApplyGravity(const Vector3& gravity) {
    const bool pulled = m_useGravity && !m_isKinematic;
    m_body->setGravity(pulled ? ToBt(gravity) : btVector3(0, 0, 0));
}

void Rigidbody::ApplyDamping(float dt) {
    // Each step keeps max(0, 1 - drag * dt) of the velocity. Bullet scales it by
    // (1 - d)^dt, so d = 1 - keep^(1/dt); but d is a float, and for strong drag
    // keep^(1/dt) is below float resolution next to 1, so d rounds to 1 and the
    // velocity would be wiped every step. Those drags are applied by hand at the
    // start of the step instead (ApplyPendingMoves).
    auto split = [dt](float drag, float& bulletDamping, float& manualKeep) {
        // With drag 1 and dt 0.02, keep is 0.98 and 0.98^50 is about 0.364, so Bullet's damping
        // becomes about 0.636. Drag 60 would give -0.2, which would reverse the motion; the clamp
        // stops the body instead.
        const double keep = std::max(0.0, 1.0 - static_cast<double>(drag) * dt);
        const double perSecond = keep <= 0.0 ? 0.0 : std::pow(keep, 1.0 / dt);
        if (perSecond >= kBulletDampingResolution) {
            bulletDamping = static_cast<float>(1.0 - perSecond);
            // Exactly one of the two mechanisms carries the drag and the other is left neutral, or
            // it would be applied twice. Linear and angular drag choose separately.
            manualKeep = 1.0f;
        } else {
            bulletDamping = 0.0f;
            manualKeep = static_cast<float>(keep);
        }
    };
    float linear = 0.0f;
    float angular = 0.0f;
    split(m_drag, linear, m_manualLinearKeep);
    split(m_angularDrag, angular, m_manualAngularKeep);
    m_body->setDamping(linear, angular);
    m_dampingDt = dt;
}

void Rigidbody::TeleportToTransform() {
    const btTransform pose = BodyPoseFor(ObjectPose());
    m_body->setWorldTransform(pose);
    // Matching both poses makes a transform written by code a jump, with no travel velocity
    // derived from it.
    m_body->setInterpolationWorldTransform(pose);
    if (m_inWorld && m_body->getBroadphaseHandle()) PhysicsWorld::Get().dynamics().updateSingleAabb(m_body.get());
    PlaceFollowers();
    WakeUp();
}

void Rigidbody::ApplyPendingMoves(float dt) {
    if (!m_isKinematic && (m_manualLinearKeep < 1.0f || m_manualAngularKeep < 1.0f)) {
        m_body->setLinearVelocity(m_body->getLinearVelocity() * m_manualLinearKeep);
        m_body->setAngularVelocity(m_body->getAngularVelocity() * m_manualAngularKeep);
    }
    // Taken before the step so that WriteBack still copies the final pose of a body that falls
    // asleep during it. The velocity recorded next already includes the manual drag.
    m_wasActive = m_body->isActive();
    m_preStepVelocity = velocity();
    if (!m_hasMovePosition && !m_hasMoveRotation) return;
    // The object's present pose supplies whichever half of the move was not requested, so
    // MovePosition alone keeps the rotation and the reverse.
    const btTransform current = m_body->getWorldTransform() * Offset(-m_centerOfMass);
    const btVector3 position = m_hasMovePosition ? ToBt(m_movePosition) : current.getOrigin();
    const btQuaternion rotation = m_hasMoveRotation ? ToBt(m_moveRotation) : current.getRotation();
    m_hasMovePosition = m_hasMoveRotation = false;
    const btTransform target = BodyPoseFor(btTransform(rotation, position));
    if (m_isKinematic) {
        // Leave the interpolation pose behind: Bullet derives the travel velocity from it.
        m_body->setWorldTransform(target);
        m_movedThisStep = true;
        // The velocity implied by the move: 0.1 m in a step of 0.02 s is 5 m/s.
        m_preStepVelocity = FromBt((target.getOrigin() - m_body->getInterpolationWorldTransform().getOrigin()) / dt);
    } else {
        m_body->setWorldTransform(target);
        // A dynamic body jumps to the target and keeps its velocity; the move itself adds none.
        m_body->setInterpolationWorldTransform(target);
        m_body->activate(true);
        m_wasActive = true;
    }
}

void Rigidbody::WriteBack() {
    if (!m_inWorld) return;
    // A kinematic body changes pose only through explicit moves. A dynamic one counts as moved if
    // it was awake on either side of the step, or was placed by a setter while asleep.
    const bool moved = m_isKinematic ? m_movedThisStep : (m_wasActive || m_body->isActive() || m_movedThisStep);
    m_movedThisStep = false;
    if (!moved) return;
    if (!m_isKinematic) {
        // Removes spin about frozen axes that gyroscopic terms may have added during the step.
        m_body->setAngularVelocity(m_body->getAngularVelocity() * m_body->getAngularFactor());
        PhysicsWorld::Get().dynamics().updateSingleAabb(m_body.get());
    }
    const btTransform objectPose = m_body->getWorldTransform() * Offset(-m_centerOfMass);
    transform()->SetPositionAndRotation(FromBt(objectPose.getOrigin()), FromBt(objectPose.getRotation()));
    // Writing the transform changes its stamp. Recording the new stamps keeps the next sync from
    // mistaking the simulation's own result for a move made by code.
    RecordStamps();
    PlaceFollowers();
}

void Rigidbody::RecordStamps() {
    m_syncedStamp = transform()->changeStamp();
    PhysicsWorld& world = PhysicsWorld::Get();
    for (const Collider* c : m_solids) world.MarkSynced(*c);
    for (const Follower& f : m_followers) world.MarkSynced(*f.collider);
}

void Rigidbody::PlaceFollowers() {
    if (m_followers.empty()) return;
    // Uses the body's pose rather than the transform, because the setters move the body first and
    // the transform lags until WriteBack.
    const btTransform objectPose = m_body->getWorldTransform() * Offset(-m_centerOfMass);
    for (const Follower& f : m_followers) {
        btCollisionObject* o = f.collider->m_object.get();
        if (!o) continue;
        const btTransform pose = objectPose * ToBt(f.localPosition, f.localRotation);
        o->setWorldTransform(pose);
        o->setInterpolationWorldTransform(pose);
        if (o->getBroadphaseHandle()) PhysicsWorld::Get().dynamics().updateSingleAabb(o);
    }
}

}  // namespace qv
