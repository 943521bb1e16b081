#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;

/// The HUD's pointers to the level targets out of view: for every target still to break
/// that the camera does not see on screen, a tag on the edge of the view, on the side
/// to turn to, with its distance from the camera in metres. A target in view has its beam instead;
/// broken targets and a city not in play (the intro) show nothing. On the HUD canvas.
class LevelTargetMarkers : public Component {
public:
    /// The targets, in the level's order; one tag each, built at start.
    std::vector<Ref<GameObject>> targets;
    /// Tags show only while this object is active in the hierarchy (the city).
    Ref<GameObject> onlyWith;

    /// Share of the view's width and height kept free at the edges.
    static constexpr float kEdgeMargin = 0.06f;

    void Start() override;
    void LateUpdate() override;

    /// The tag of target `i` (empty before start).
    GameObject* Marker(std::size_t i) const;

    /// Where on the view (fractions, y up) the tag for a point at `local` in the
    /// camera's space (x right, y up, z forward) sits, and whether it is on screen at
    /// all (`viewport` is the point's viewport position when in front).
    static bool OffScreenEdge(const Vector3& local, const Vector3& viewport, Vector2& edge);

private:
    void Place(std::size_t i, const Camera& camera, float width, float height);

    std::vector<Ref<GameObject>> m_markers;
};

}  // namespace qv
