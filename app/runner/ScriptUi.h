#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/math/Vector2.h"

namespace qv {

class GameObject;

/// What automation scripts do with the UI model: click buttons, read texts, list
/// what can be clicked, and route pointer presses to the UI as a player's would be.
struct ScriptUi {
    /// Clicks the object's button; "" when it clicked, else what the object is instead
    /// ("an inactive object", "a button that is not interactable", ...).
    static std::string Click(GameObject& object);
    /// The object's own Text, else the first Text below it; nothing when there is none.
    static std::optional<std::string> TextOf(const GameObject& object);
    /// Whether the object has a button, and whether it is interactable (for `print`).
    static std::optional<bool> ButtonInteractable(const GameObject& object);
    /// Active, enabled, interactable buttons in scene order.
    static std::vector<GameObject*> ClickableButtons();
    /// Where a scripted pointer goes: `position` in pixels from the bottom-left.
    using PointerRoute = std::function<void(Vector2 position, bool down, Vector2 screenSize)>;

    /// Hands a pointer press or release at `position` (pixels, bottom-left origin) on a
    /// screen of `screenSize` to the route set with SetPointerRoute, else to the UI
    /// event system as the mouse. A held pointer first moves to the new point, so a
    /// press here and a release there is a drag.
    static void RoutePointer(Vector2 position, bool down, Vector2 screenSize);
    /// The desktop window sends scripted pointers the way of its mouse (UI first, then
    /// the on-screen sticks); null goes back to the UI alone.
    static void SetPointerRoute(PointerRoute route);
    /// The UI-only route: the mouse pointer (id -1) through UiEventSystem.
    static void RouteToUi(Vector2 position, bool down, Vector2 screenSize);
};

}  // namespace qv
