#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;

/// The flying hero's orbit camera, on its camera rig. Mouse and right-stick look turn
/// it about the hero (yaw freely, pitch between the lower limit and a maximum that
/// the behaviours set: wider while flying). It sits at a camera offset from a pivot
/// above the hero, both offsets easing towards their targets, and pulls in to stay
/// on the hero's side of any building between them. Its field of view eases towards
/// a target (wide while sprinting). When the rig is shown it snaps behind the hero.
class ThirdPersonOrbitCamBasic : public Component {
public:
    /// The hero the camera orbits.
    Ref<GameObject> player;
    /// Pivot relative to the hero's feet, turned with the camera's yaw.
    Vector3 pivotOffset{0.0f, 1.7f, 0.0f};
    /// Camera relative to the pivot, turned with the camera's yaw and pitch.
    Vector3 camOffset{0.4f, 0.4f, -3.5f};
    /// How fast (per second) offsets ease towards their targets.
    float smooth = 10.0f;
    /// Degrees per unit of the "Mouse X" axis.
    float horizontalAimingSpeed = 1.5f;
    /// Degrees per unit of the "Mouse Y" axis.
    float verticalAimingSpeed = 1.5f;
    /// Highest pitch (degrees, up) while no behaviour asks for another.
    float maxVerticalAngle = 30.0f;
    /// Lowest pitch (degrees; negative looks down).
    float minVerticalAngle = -60.0f;
    /// Degrees per second the pitch eases down when the maximum drops below it.
    float verticalLimitEasing = 90.0f;
    /// How fast (per second) the field of view eases towards its target.
    float fovSmoothing = 6.0f;
    /// Radius (metres) of the sphere kept clear between the pivot and the camera.
    float collisionRadius = 0.25f;
    /// Layers that block the camera; the hero's own layer and ignore-raycast are left out.
    std::uint32_t collisionMask;

    ThirdPersonOrbitCamBasic();

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    /// The field of view (degrees) the camera eases towards.
    void SetFOV(float customFOV);
    /// Back to the camera's own field of view.
    void ResetFOV();
    void SetTargetOffsets(const Vector3& newPivotOffset, const Vector3& newCamOffset);
    /// Back to pivotOffset and camOffset.
    void ResetTargetOffsets();
    /// The highest pitch allowed from now on (degrees).
    void SetMaxVerticalAngle(float angle);
    /// Back to maxVerticalAngle.
    void ResetMaxVerticalAngle();

    float targetFOV() const { return m_targetFOV; }
    float defaultFOV() const { return m_defaultFOV; }
    float targetMaxVerticalAngle() const { return m_targetMaxVerticalAngle; }
    float angleH() const { return m_angleH; }
    float angleV() const { return m_angleV; }
    /// Turns the aim to (yaw, pitch) degrees; pitch is kept within the limits.
    void SetAngles(float yaw, float pitch);

private:
    Camera* GetCamera();
    void Place(const Transform& target, float dt);

    Ref<Camera> m_camera;
    float m_angleH = 0.0f;
    float m_angleV = 0.0f;
    float m_defaultFOV = 60.0f;
    float m_targetFOV = 60.0f;
    float m_targetMaxVerticalAngle = 30.0f;
    Vector3 m_targetPivotOffset{};
    Vector3 m_targetCamOffset{};
    Vector3 m_smoothPivotOffset{};
    Vector3 m_smoothCamOffset{};
    bool m_snapPending = true;
};

}  // namespace qv
