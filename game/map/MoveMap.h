#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;

/// Drags the big map: on the map layer's object, enabled while the big map is open.
/// The map opens on the player's icon; a drag moves the camera 25 metres per unit of
/// pointer motion (the "Mouse X" / "Mouse Y" scale: a tenth of a pixel), against the
/// pointer, so the map follows the finger. The HUD keeps the camera inside its bounds.
class MoveMap : public Component {
public:
    /// metres of map per unit of pointer motion
    static constexpr float kDragScale = 25.0f;

    Ref<Camera> bigMapView;
    /// The camera's position when the touch went down.
    Vector3 offset;
    Vector3 currentStartPosition;
    /// How far the drag has moved the camera since the touch went down.
    Vector3 curScreenPoint;

    void Start() override;
    void OnEnable() override;

    /// A touch went down on the map.
    void OnTouchDown();
    /// The touch moved by `pointerDelta` (pointer units, y up).
    void OnTouchDrag(Vector2 pointerDelta);

private:
    bool m_started = false;
};

}  // namespace qv
