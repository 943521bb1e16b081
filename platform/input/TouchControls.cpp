/*
 * Keeps the current values of named controls in one process-wide state that feeders write and game
 * code reads. Axis values go straight into a map, and a joystick is only a pair of axis names plus
 * a visible flag, so its movement is read back through GetAxis. Button feeds pass to ButtonStates,
 * which BeginFrame moves on to the next frame. On-screen buttons are held as callbacks, asked for
 * their state whenever IsButtonOffered runs.
 */
#include "platform/input/TouchControls.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "platform/input/ButtonStates.h"
#include "platform/math/Mathf.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

struct Joystick {
    std::string horizontalAxis;
    std::string verticalAxis;
    bool visible = true;
};

struct TouchControlsState {
    std::map<std::string, float, std::less<>> axes;
    ButtonStates<std::string> buttons;
    std::map<std::string, Joystick, std::less<>> joysticks;
    int joystickSortingOrder = std::numeric_limits<int>::max();
    std::map<std::string, std::string, std::less<>> sprites;
    std::map<std::string, std::vector<std::function<TouchControls::OnScreen()>>, std::less<>> onScreen;
    // Names already warned about, so a feeder sending a bad name every frame logs once.
    std::set<std::string, std::less<>> warned;
};

TouchControlsState& State() {
    static TouchControlsState state;
    return state;
}

// The name alone decides, not the message: once "show" of an unknown stick has been logged, "feed"
// of the same name stays silent until Reset.
void WarnOnce(std::string_view name, const std::string& message) {
    TouchControlsState& s = State();
    if (s.warned.find(name) != s.warned.end()) return;
    s.warned.emplace(name);
    Log::Warning(message);
}

// Returns null for unregistered names, after a warning. The pointer stays good while other sticks
// are registered, since map nodes do not move, but not across Reset.
Joystick* FindJoystick(std::string_view name, std::string_view action) {
    TouchControlsState& s = State();
    auto it = s.joysticks.find(name);
    if (it != s.joysticks.end()) return &it->second;
    WarnOnce(name, "touch controls: " + std::string(action) + " of unknown joystick \"" + std::string(name) +
                       "\" ignored; register it first");
    return nullptr;
}

void StoreAxis(const std::string& name, float value) {
    // Tested before the clamp, which would let NaN through (both its comparisons are false) and
    // turn infinity into 1. Finite values are clamped: 1.7 is stored as 1.
    if (!std::isfinite(value)) {
        WarnOnce(name, "touch controls: axis \"" + name + "\" was fed a value that is not a number; reading 0");
        value = 0.0f;
    }
    State().axes.insert_or_assign(name, Mathf::Clamp(value, -1.0f, 1.0f));
}

void Centre(const Joystick& joystick) {
    StoreAxis(joystick.horizontalAxis, 0.0f);
    StoreAxis(joystick.verticalAxis, 0.0f);
}

// std::map iterates in key order, which is what makes the returned names sorted.
template <typename Map>
std::vector<std::string> NamesOf(const Map& map) {
    std::vector<std::string> names;
    names.reserve(map.size());
    for (const auto& entry : map) names.push_back(entry.first);
    return names;
}

}  // namespace

void TouchControls::BeginFrame() { State().buttons.BeginFrame(); }

// Also clears the record of warned names, so a bad name is logged again, and puts the joystick
// sorting order back to the int maximum.
void TouchControls::Reset() { State() = TouchControlsState{}; }

void TouchControls::RegisterAxis(const std::string& name) { State().axes.try_emplace(name, 0.0f); }

void TouchControls::SetAxis(const std::string& name, float value) { StoreAxis(name, value); }

float TouchControls::GetAxis(std::string_view name) {
    const auto& axes = State().axes;
    auto it = axes.find(name);
    return it == axes.end() ? 0.0f : it->second;
}

void TouchControls::RegisterButton(const std::string& name) { State().buttons.Register(name); }

void TouchControls::PressButton(const std::string& name) {
    State().buttons.Register(name);
    State().buttons.Feed(name, true);
}

void TouchControls::ReleaseButton(const std::string& name) {
    State().buttons.Register(name);
    State().buttons.Feed(name, false);
}

void TouchControls::AddOnScreenButton(const std::string& name, std::function<OnScreen()> state) {
    if (state) State().onScreen[name].push_back(std::move(state));
}

// Walks all callbacks without stopping at the first Shown one, so that Gone entries after it are
// removed too. Gone plus Hidden gives false and leaves one entry; a lone Gone gives true, as the
// control then has no on-screen buttons. The callbacks run during the walk, so they must not add a
// button for the same name or call Reset.
bool TouchControls::IsButtonOffered(std::string_view name) {
    auto& onScreen = State().onScreen;
    const auto it = onScreen.find(name);
    if (it == onScreen.end()) return true;
    bool shown = false;
    auto& buttons = it->second;
    for (auto b = buttons.begin(); b != buttons.end();) {
        const OnScreen now = (*b)();
        if (now == OnScreen::Gone) {
            b = buttons.erase(b);
            continue;
        }
        shown = shown || now == OnScreen::Shown;
        ++b;
    }
    if (buttons.empty()) {
        onScreen.erase(it);
        return true;
    }
    return shown;
}

bool TouchControls::GetButton(std::string_view name) { return State().buttons.Held(name); }

bool TouchControls::GetButtonDown(std::string_view name) { return State().buttons.Down(name); }

bool TouchControls::GetButtonUp(std::string_view name) { return State().buttons.Up(name); }

void TouchControls::RegisterJoystick(const std::string& name, const std::string& horizontalAxis,
                                     const std::string& verticalAxis) {
    TouchControlsState& s = State();
    // Creates the entry or reuses it. A reused stick keeps its visible flag, so registering a
    // hidden one again does not show it.
    Joystick& joystick = s.joysticks[name];
    joystick.horizontalAxis = horizontalAxis;
    joystick.verticalAxis = verticalAxis;
    Centre(joystick);
}

void TouchControls::ShowJoystick(std::string_view name) {
    if (Joystick* joystick = FindJoystick(name, "show")) joystick->visible = true;
}

void TouchControls::HideJoystick(std::string_view name) {
    if (Joystick* joystick = FindJoystick(name, "hide")) {
        joystick->visible = false;
        // SetJoystick ignores a hidden stick, so without this the axes would keep the last tilt
        // and game code would go on reading it.
        Centre(*joystick);
    }
}

void TouchControls::ResetJoystick(std::string_view name) {
    if (Joystick* joystick = FindJoystick(name, "reset")) Centre(*joystick);
}

void TouchControls::SetJoystickSortingOrder(int sortingOrder) { State().joystickSortingOrder = sortingOrder; }

int TouchControls::JoystickSortingOrder() { return State().joystickSortingOrder; }

bool TouchControls::IsJoystickVisible(std::string_view name) {
    const auto& joysticks = State().joysticks;
    auto it = joysticks.find(name);
    return it != joysticks.end() && it->second.visible;
}

void TouchControls::SetJoystick(std::string_view name, Vector2 value) {
    Joystick* joystick = FindJoystick(name, "feed");
    if (!joystick || !joystick->visible) return;
    // The axes are checked and clamped separately: (0.5, -2) is stored as 0.5 and -1.
    StoreAxis(joystick->horizontalAxis, value.x);
    StoreAxis(joystick->verticalAxis, value.y);
}

void TouchControls::SetButtonSprite(const std::string& name, std::string spriteName) {
    State().buttons.Register(name);
    State().sprites.insert_or_assign(name, std::move(spriteName));
}

std::string TouchControls::GetButtonSprite(std::string_view name) {
    const auto& sprites = State().sprites;
    auto it = sprites.find(name);
    return it == sprites.end() ? std::string() : it->second;
}

std::vector<std::string> TouchControls::ButtonNames() { return State().buttons.Keys(); }

std::vector<std::string> TouchControls::AxisNames() { return NamesOf(State().axes); }

std::vector<std::string> TouchControls::JoystickNames() { return NamesOf(State().joysticks); }

}  // namespace qv
