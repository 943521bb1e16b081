#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;

/// Arrows at the edge of the screen towards targets the camera does not show. For each
/// active target that is off screen (beside, above, below or behind the view) an arrow
/// sits where the line from the middle of the screen towards the target meets the
/// screen's edge (kept `edgeMargin` inside it), pointing that way; a target behind the
/// camera points the way the view would have to turn. Up to `maxArrows`, nearest
/// first. On a HUD element that fills the screen; it draws nothing without a camera.
class OffScreenIndicator : public Component {
public:
    /// Where an arrow goes: viewport shares (0..1, y up) and its turn on screen
    /// (degrees clockwise from up, as UiArrow).
    struct Placement {
        Vector2 at;
        float angle = 0.0f;
    };

    /// The camera the arrows are computed from.
    Ref<Camera> camera;
    std::vector<Ref<GameObject>> targets;
    /// Arrows shown at most.
    int maxArrows = 1;
    /// Share of the screen's shorter side kept free between an arrow and the edge.
    float edgeMargin = 0.06f;
    /// Arrow size in canvas units.
    Vector2 arrowSize{44.0f, 44.0f};
    Color color{1.0f, 0.75f, 0.1f, 0.95f};

    void Start() override;
    void LateUpdate() override;

    /// The arrow of slot `i` (empty before start).
    GameObject* Arrow(std::size_t i) const;
    /// The target slot `i` points at now, or null when that arrow is hidden.
    GameObject* Pointing(std::size_t i) const;

    /// Whether `world` is off screen for `camera` on a `width` x `height` screen, and if
    /// so where its arrow goes.
    static bool Place(const Camera& camera, const Vector3& world, int width, int height, float margin,
                      Placement& placement);

private:
    std::vector<Ref<GameObject>> m_arrows;
    std::vector<Ref<GameObject>> m_pointing;
};

}  // namespace qv
