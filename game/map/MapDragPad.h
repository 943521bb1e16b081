#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace qv {

class MoveMap;
class UiManager;

/// The big map's picture takes the pointer: a press and drag move the map, the wheel zooms it.
class MapDragPad : public Component, public IPointerDownHandler, public IDragHandler, public IScrollHandler {
public:
    /// metres of orthographic size per line of the wheel
    static constexpr float kWheelZoom = 25.0f;

    Ref<MoveMap> drag;
    Ref<UiManager> hud;

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
};

}  // namespace qv
