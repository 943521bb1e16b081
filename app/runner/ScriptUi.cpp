/*
 * Lets a script act on the UI through the model's own components and pointer events. Buttons are
 * found and clicked by object, and texts are read as plain text. A pointer press or release goes
 * through one process-wide route when one is set, else straight to UiEventSystem.
 */
#include "app/runner/ScriptUi.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"

namespace qv {

// The checks run from the object outward to the click itself, so the first one that fails names
// the cause; an empty string means the click went through.
std::string ScriptUi::Click(GameObject& object) {
    if (!object.activeInHierarchy()) return "an inactive object";
    Button* button = object.GetComponent<Button>();
    if (!button) return "an object with no button";
    if (!button->enabled()) return "a disabled button";
    if (!button->interactable) return "a button that is not interactable";
    if (!button->Click()) return "a button that did not click";
    return "";
}

std::optional<std::string> ScriptUi::TextOf(const GameObject& object) {
    const Text* text = object.GetComponent<Text>();
    if (!text) text = object.GetComponentInChildren<Text>(true);
    if (!text) return std::nullopt;
    return text->PlainText();
}

std::optional<bool> ScriptUi::ButtonInteractable(const GameObject& object) {
    const Button* button = object.GetComponent<Button>();
    if (!button) return std::nullopt;
    return button->IsInteractable();
}

std::vector<GameObject*> ScriptUi::ClickableButtons() {
    std::vector<GameObject*> buttons;
    Engine::Get().ForEachObject([&](GameObject& object) {
        const Button* button = object.GetComponent<Button>();
        if (button && button->IsInteractable()) buttons.push_back(&object);
    });
    return buttons;
}

namespace {

// Built on first use, so a route can be set during static initialisation too. It starts empty,
// which RoutePointer reads as the UI alone.
ScriptUi::PointerRoute& Route() {
    static ScriptUi::PointerRoute route;
    return route;
}

}  // namespace

void ScriptUi::SetPointerRoute(PointerRoute route) { Route() = std::move(route); }

void ScriptUi::RoutePointer(Vector2 position, bool down, Vector2 screenSize) {
    if (Route()) {
        Route()(position, down, screenSize);
    } else {
        RouteToUi(position, down, screenSize);
    }
}

// Acts on changes of the held state: a second press while held just moves the pointer, and a
// release with nothing held does nothing. Press at (10, 10), then release at (50, 10): the pointer
// moves to the new point first and goes up there.
void ScriptUi::RouteToUi(Vector2 position, bool down, Vector2 screenSize) {
    // The same id the desktop program gives the mouse, so a script and a hand never hold two pointers.
    constexpr int kMouse = -1;
    const Vector2 point = UiEventSystem::FromBottomLeft(position, screenSize.y);
    // A held pointer travels to the new point first, so a press here and a release
    // there is a drag, as with a real mouse.
    if (UiEventSystem::IsPointerDown(kMouse)) UiEventSystem::PointerMove(kMouse, point, screenSize.x, screenSize.y);
    if (down && !UiEventSystem::IsPointerDown(kMouse)) {
        UiEventSystem::PointerDown(kMouse, point, screenSize.x, screenSize.y);
    } else if (!down && UiEventSystem::IsPointerDown(kMouse)) {
        UiEventSystem::PointerUp(kMouse, point, screenSize.x, screenSize.y);
    }
}

}  // namespace qv
