#pragma once
#include "platform/math/Vector2.h"

namespace qv {

/// One pointer (mouse or finger) event as UI elements receive it. Positions are
/// screen pixels, y down from the window's top-left corner.
struct PointerEventData {
    /// Mouse 0, or the touch's finger id.
    int pointerId = 0;
    Vector2 position;
    /// Movement since this pointer's previous event.
    Vector2 delta;
    /// Where the pointer went down.
    Vector2 pressPosition;
    /// The window the UI is laid out for, pixels.
    Vector2 screenSize;
    /// Mouse wheel or two-finger scroll, in lines: y positive reveals what is above
    /// (wheel turned away from the player), x positive what is to the right.
    Vector2 scrollDelta;
};

// Pointer handlers: a component takes raw pointer events by also deriving from
// one of these (`class Pad : public qv::Component, public qv::IDragHandler`).
// An event goes to the nearest object, from the one under the pointer up to its
// canvas, that has an enabled handler of its kind; see UiEventSystem.

/// Pointer went down over this element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

/// The pointer that went down over this element came up (wherever it is now).
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

/// Down and up over this same element, without a drag taking the pointer away.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

/// A drag that started over this element begins.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

/// Every move of a drag that started over this element.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

/// The drag ended (pointer up or cancelled).
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

/// Mouse wheel over this element.
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

}  // namespace qv
