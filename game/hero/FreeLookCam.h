#pragma once
#include "game/core/GameplayPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class ThirdPersonCharacter;

/// The ground hero's follow camera, on the camera rig. The rig follows the hero and
/// turns with the look input (mouse, right stick); its child "Pivot" tilts and sits
/// where the hero's mode puts it (the wall crawl moves it); the pivot's child is the
/// camera ("MainCamera"), pulled in towards the pivot when a building stands between
/// them, so the view never passes through walls. While the hero crawls on a wall the
/// rig turns with the hero, so the pivot's place frames the climb.
class FreeLookCam : public IFollowCamera {
public:
    /// how fast the rig catches up with the hero (1/s)
    float m_MoveSpeed = 10.0f;
    /// degrees of turn per unit of look input
    float m_TurnSpeed = 1.5f;
    /// degrees the view may tilt down / up
    float m_TiltMax = 75.0f;
    float m_TiltMin = 45.0f;
    /// degrees of tilt the view starts with (looking down on the hero)
    float m_StartTilt = 12.0f;
    /// metres from the pivot to the camera when nothing is in the way
    float m_CamDistance = 4.0f;
    /// metres of clearance the camera keeps from walls
    float m_ClipRadius = 0.3f;
    /// The laser holds the view.
    bool laserlock = false;
    /// Aiming a weapon holds the view.
    bool weaponlock = false;
    /// While set the view swings round behind the hero.
    bool chk = false;

    void SetTarget(Transform* target) override;
    GameObject* target() const { return m_Target.Get(); }

    void Awake() override;
    void LateUpdate() override;

    /// The rig's yaw and the pivot's tilt, degrees.
    float yaw() const { return m_Yaw; }
    float tilt() const { return m_Tilt; }

private:
    void FindParts();
    void KeepCameraClear();

    Ref<GameObject> m_Target;
    Ref<ThirdPersonCharacter> m_Character;
    Ref<GameObject> m_Pivot;
    Ref<GameObject> m_Camera;
    float m_Yaw = 0.0f;
    float m_Tilt = 0.0f;
    bool m_Snapped = false;
    bool m_OnWall = false;
};

}  // namespace qv
