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
/// that the camera does not see on screen, a tag on the left or right edge of the view,
/// on the side to turn to (or, for one only above or below the view, with an arrow up or
/// down), with its distance from the camera in metres. The tags keep to the free strips
/// of each edge, between the controls: up to three a side, the nearest targets first.
/// A target in view has its beam instead; broken targets and a city not in play (the
/// intro) show nothing. On the HUD canvas.
class LevelTargetMarkers : public Component {
public:
    enum class Side { Left, Right };

    /// The targets, in the level's order; one tag each, built at start.
    std::vector<Ref<GameObject>> targets;
    /// Tags show only while this object is active in the hierarchy (the city).
    Ref<GameObject> onlyWith;

    /// Tags a side at most.
    static constexpr int kSlots = 3;
    /// Share of the view's width at each side where a target still counts as out of view
    /// (there a building beside the street hides it and its beam).
    static constexpr float kViewMargin = 0.08f;
    /// Share of the view's width kept free at the edges.
    static constexpr float kEdgeMargin = 0.015f;
    /// Heights (share of the view, from the bottom) of each side's slots, nearest first:
    /// the right's between the action buttons and the pause button, the left's between
    /// the health bar and the stick.
    static constexpr float kRightSlots[kSlots] = {0.82f, 0.76f, 0.70f};
    static constexpr float kLeftSlots[kSlots] = {0.56f, 0.50f, 0.44f};

    void Start() override;
    void LateUpdate() override;

    /// The tag of target `i` (empty before start).
    GameObject* Marker(std::size_t i) const;

    /// Whether a point at `local` in the camera's space (x right, y up, z forward) is
    /// off screen (`viewport`: its viewport position, x and y shares of the view), and
    /// if so the side its tag goes to and the arrow it shows ('<', '>', '^', 'v').
    static bool OffScreen(const Vector3& local, const Vector3& viewport, Side& side, char& arrow);

private:
    std::vector<Ref<GameObject>> m_markers;
};

}  // namespace qv
