/*
 * Places the big map's camera over the player's icon whenever the component is enabled, then moves
 * it by a running drag total. OnTouchDown must come before OnTouchDrag, because it records the
 * position that the total is added to and clears the total.
 */
#include "game/map/MoveMap.h"

#include "game/map/UiManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace qv {

void MoveMap::Start() {
    if (const Camera* view = bigMapView.Get()) currentStartPosition = view->transform()->position();
    m_started = true;
}

void MoveMap::OnEnable() {
    Camera* view = bigMapView.Get();
    const GameObject* icon = UiManager::instPlayerIcon.Get();
    if (!view || !icon) return;
    // Before Start the camera still stands where the map opens; that height is the one to keep.
    if (!m_started) currentStartPosition = view->transform()->position();
    const Vector3 at = icon->transform()->position();
    view->transform()->SetPosition({at.x, currentStartPosition.y, at.z});
}

void MoveMap::OnTouchDown() {
    if (const Camera* view = bigMapView.Get()) offset = view->transform()->position();
    curScreenPoint = Vector3::Zero();
}

void MoveMap::OnTouchDrag(Vector2 pointerDelta) {
    Camera* view = bigMapView.Get();
    if (!view || !isActiveAndEnabled()) return;
    // The total is subtracted from, so a pointer delta of (2, 0) moves the camera 50 metres
    // towards negative x.
    curScreenPoint.x -= pointerDelta.x * kDragScale;
    curScreenPoint.z -= pointerDelta.y * kDragScale;
    view->transform()->SetPosition(offset + curScreenPoint);
}

}  // namespace qv
