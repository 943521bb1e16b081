#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Vector2.h"

namespace qv {

class GameObject;

/// Routes pointer input (mouse and every touch finger) to the UI. Points are
/// screen pixels, y DOWN from the window's top-left corner; each call also
/// records the screen size in UiScreen.
///
/// Hit testing (Raycast): screen-space canvases from the highest sortingOrder
/// down (equal orders: later in scene order first), and inside a canvas later
/// siblings and children before earlier ones and their parent. Only active
/// objects count, clipped by any RectMask above them. An element is hit when
/// the point is in its rect and it has an enabled Image or Text with
/// raycastTarget, a Button, Toggle or Slider (in any state: one that cannot be
/// used still covers what is under it), or an enabled pointer-handler component.
///
/// Delivery: each kind of event goes to the nearest object, from the hit up to
/// its root canvas, with an enabled handler of that kind. On down: OnPointerDown.
/// On up: OnPointerUp to the object that got the down (wherever the pointer is
/// now), then OnPointerClick when the pointer comes up over the same click
/// handler that was under it on the down. Drags go to the drag handler found on
/// the down; a drag starts on the first move when that handler is the one that
/// got the down (sliders) or nothing got it (touch pads), else once the pointer
/// has moved kDragThreshold pixels,
/// and starting it takes the pointer away from the pressed element: that one gets
/// its OnPointerUp at once and no click (a swipe across store buttons scrolls the
/// strip and buys nothing). Each pointer id is tracked on its own.
class UiEventSystem {
public:
    /// Pixels a pointer must travel before a drag takes it from a pressed button.
    static constexpr float kDragThreshold = 10.0f;

    /// The top-most element under the point, or null.
    static GameObject* Raycast(Vector2 screenPoint, float screenWidth, float screenHeight);
    /// Every element under the point, top-most first (for the debug overlay).
    static std::vector<GameObject*> ElementsAt(Vector2 screenPoint, float screenWidth, float screenHeight);

    /// Returns true when the UI is under the point (the game should not also take it).
    static bool PointerDown(int pointerId, Vector2 screenPoint, float screenWidth, float screenHeight);
    static void PointerMove(int pointerId, Vector2 screenPoint, float screenWidth, float screenHeight);
    static void PointerUp(int pointerId, Vector2 screenPoint, float screenWidth, float screenHeight);
    /// The pointer is gone without a release (touch cancelled, window lost focus):
    /// up and end-of-drag are delivered, never a click.
    static void PointerCancel(int pointerId);
    /// Mouse wheel over the point; true when the UI is under it.
    static bool Scroll(Vector2 screenPoint, Vector2 scrollDelta, float screenWidth, float screenHeight);

    static bool IsPointerDown(int pointerId);
    /// How many pointer downs there have been (keyboard navigation hides its highlight
    /// when a pointer is used).
    static std::uint64_t PointerDowns();
    /// The object that got this pointer's down while it is held, or null.
    static GameObject* PressedObject(int pointerId);
    /// Input pixels (y up from the bottom-left) to UI pixels (y down from the top-left).
    static Vector2 FromBottomLeft(Vector2 pixels, float screenHeight) { return {pixels.x, screenHeight - pixels.y}; }

    /// Forgets every held pointer without delivering anything (Engine::Reset does this).
    static void Reset();
};

}  // namespace qv
