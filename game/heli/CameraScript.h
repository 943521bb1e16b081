#pragma once
#include "game/heli/HeliPeers.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace qv {

/// The helicopter's follow camera, as steps its owner calls from its own hooks
/// (see DroneCamera): a wake step, a pick step that takes up the drone it was last
/// pointed at, a view update (chase view behind and above, smoothly following the
/// heading, pulled in front of walls; or the cockpit view, fixed to the pilot's eye)
/// and a zoom update that backs the chase view off and widens the lens with speed.
/// The view button switches between the two views.
class CameraScript : public IDroneCamera {
public:
    /// metres behind the drone in the chase view, at rest
    float distance = 15.0f;
    /// metres above the drone in the chase view
    float height = 5.0f;
    /// metres above the drone's origin that the chase view looks at
    float lookHeight = 1.5f;
    /// per second: how fast the chase view closes on its place
    float followSharpness = 4.0f;
    /// per second: how fast the chase view turns to the drone
    float turnSharpness = 6.0f;
    /// extra metres of distance per m/s of speed, up to maxZoom
    float zoomPerSpeed = 0.25f;
    float maxZoom = 8.0f;
    /// per second: how fast the zoom follows the speed
    float zoomSharpness = 1.5f;
    /// degrees of extra field of view per metre of zoom
    float fovPerZoom = 1.2f;
    /// The pilot's eye in the drone's frame, used when it has no "Cockpit_View" child.
    Vector3 cockpitOffset{0.0f, 0.9f, 1.6f};
    /// Layers that push the chase view in (bit n = layer n); 0 turns that off.
    std::uint32_t obstacleMask = 0;
    /// True for the cockpit view.
    bool firstPerson = false;

    void SetDrone(GameObject* drone) override;
    /// The drone being followed (after the pick step), or null.
    GameObject* drone() const { return m_drone.Get(); }
    /// Metres the chase view has backed off for speed.
    float zoom() const { return m_zoom; }

    /// Wake step: finds the camera and remembers its lens.
    void CameraAwake();
    /// Pick step, every frame: takes up the drone set last; the next view update jumps to it.
    void SelectDrone();
    /// Every frame: the view button switches views.
    void ReadViewSwitch();
    void SwitchView();
    /// View update, every physics step: first- or third-person.
    void CameraUpdate();
    void ThirdPersonCamera(float dt);
    void FirstPersonCamera();
    /// Zoom update, every physics step.
    void ZoomCamera(float dt);

private:
    Vector3 Pivot(const Transform& drone) const;
    Vector3 EyePoint(const Transform& drone) const;

    Ref<GameObject> m_target;
    Ref<GameObject> m_drone;
    Ref<Rigidbody> m_droneBody;
    Ref<GameObject> m_cockpit;
    Ref<Camera> m_camera;
    float m_baseFov = 60.0f;
    float m_zoom = 0.0f;
    bool m_snap = true;
};

}  // namespace qv
