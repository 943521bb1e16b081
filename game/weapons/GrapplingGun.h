#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"

namespace qv {

/// A rope gun: StartGrapple casts a ray along the aim and, when it meets something
/// grappleable within `maxDistance`, ties a rope from the held body to that point.
/// While tied, the rope lets the body swing between a quarter and four fifths of
/// the distance it was tied at, pulling it back like a damped spring when it
/// strays outside; StopGrapple unties it. The rope is drawn from the gun's tip with
/// the LineRenderer on the same object, shooting out towards the point.
class GrapplingGun : public Component {
public:
    /// share of the tying distance the rope may stretch to
    static constexpr float kMaxShare = 0.8f;
    /// share of the tying distance the rope may shrink to
    static constexpr float kMinShare = 0.25f;
    /// share of the remaining way the drawn rope end travels per second
    static constexpr float kRopeShootRate = 8.0f;

    /// layers the rope can catch on
    std::uint32_t whatIsGrappleable = 0xFFFFFFFFu;
    /// where the rope leaves the gun (the gun itself when empty)
    Ref<GameObject> gunTip;
    /// what aims the rope: its forward is the ray (the gun itself when empty)
    Ref<GameObject> aim;
    /// the body the rope holds
    Ref<Rigidbody> player;
    /// metres
    float maxDistance = 100.0f;
    /// metres per second squared of pull per metre outside the rope's range
    float spring = 4.5f;
    /// per second: how strongly motion along the rope is damped outside its range
    float damper = 7.0f;
    /// multiplies the spring
    float massScale = 4.5f;
    /// Where the rope is tied (meaningful while IsGrappling).
    Vector3 grapplePoint{};
    /// Touch-control button that ties the rope while held (empty: bound in the scene).
    std::string grappleButton;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// Ties the rope where the aim ray meets something; true when it caught.
    bool StartGrapple();
    /// Unties the rope.
    void StopGrapple();
    /// True while the rope is tied.
    bool IsGrappling() const { return m_tied; }
    /// metres the rope may stretch to / shrink to while tied
    float ropeMax() const { return m_ropeMax; }
    float ropeMin() const { return m_ropeMin; }

private:
    Transform* Tip() const;

    Ref<LineRenderer> m_line;
    bool m_tied = false;
    float m_ropeMax = 0.0f;
    float m_ropeMin = 0.0f;
    Vector3 m_ropeEnd{};
};

}  // namespace qv
