#pragma once
#include <vector>

#include "game/hero/HeroPeers.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/TrailRenderer.h"

namespace qv {

/// The hero's strike trail: one trail renderer that jumps to the limb that strikes
/// (right hand for punches, right foot for kicks, left foot otherwise) and a
/// hit-effect object shown with it. The trail goes out 1 s after each strike and
/// the hit effects 0.48 s after that; each strike schedules its own hide.
class AttackTrailController : public IAttackTrail {
public:
    /// seconds from a strike to hiding the trail
    static constexpr float kTrailTime = 1.0f;
    /// seconds from hiding the trail to hiding the hit effects
    static constexpr float kPartsTime = 0.48f;

    Ref<TrailRenderer> trail;
    /// Hit-effect objects: entry 0 for hand strikes, entry 1 for foot strikes.
    std::vector<Ref<GameObject>> parts;
    /// Attachment points of the trail.
    Ref<GameObject> rightHand;
    Ref<GameObject> leftHand;
    Ref<GameObject> rightFoot;
    Ref<GameObject> leftFoot;

    /// Restarts the trail on the limb for strike `type`: 0 or 1 the right hand (hit
    /// effect 0), 2 or 3 the right foot (hit effect 1), anything else the left foot.
    void SetTrailParent(int type) override;
    /// Hides the trail, and the hit effects a moment later.
    void trailend();
    /// Hides every hit-effect object.
    void partsoff();

private:
    void Attach(GameObject* limb);
    void ShowPart(std::size_t index);
};

}  // namespace qv
