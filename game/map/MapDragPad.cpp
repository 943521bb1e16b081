#include "game/map/MapDragPad.h"

#include "game/map/MoveMap.h"
#include "game/map/UiManager.h"
#include "platform/input/Input.h"

namespace qv {

void MapDragPad::OnPointerDown(PointerEventData& /*data*/) {
    if (MoveMap* map = drag.Get()) map->OnTouchDown();
}

void MapDragPad::OnDrag(PointerEventData& data) {
    // UI pixels run y down; the drag takes pointer motion as the look axes give it, y up.
    constexpr float kScale = Input::kDefaultPointerSensitivity;
    if (MoveMap* map = drag.Get()) map->OnTouchDrag({data.delta.x * kScale, -data.delta.y * kScale});
}

void MapDragPad::OnScroll(PointerEventData& data) {
    // The wheel turned away from the player zooms in: towards the smaller size.
    if (UiManager* manager = hud.Get()) manager->MapSize(data.scrollDelta.y * kWheelZoom);
}

}  // namespace qv
