/*
 * Keeps one shared input state that the setters feed and the getters read. Key and button events
 * are queued and take effect at the next BeginFrame, which therefore has to run once a frame
 * before the getters are asked. The pointer position can be read back at once, but its motion is
 * worked out in BeginFrame.
 */
#include "platform/input/Input.h"

#include <cmath>

#include "platform/input/ButtonStates.h"
#include "platform/input/TouchTracker.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

struct InputState {
    ButtonStates<std::string> keys;
    ButtonStates<int> pointerButtons;
    TouchTracker touches;
    Vector2 pointer;
    Vector2 pointerAtFrameStart;
    Vector2 fedDelta;
    // Tells a fed motion that adds up to zero from no fed motion at all.
    bool deltaFed = false;
    // False until the first position arrives (and after ForgetPointerPosition): that
    // position is where the pointer is, not a motion from the corner of the screen.
    bool pointerKnown = false;
    // Motion over the last frame, already scaled by the sensitivity.
    Vector2 mouseAxes;
    float sensitivity = Input::kDefaultPointerSensitivity;
};

InputState& State() {
    static InputState state;
    return state;
}

// Setters and getters both fold, so "Space" and "space" are the same key. Only ASCII letters
// change, whatever the locale.
std::string FoldCase(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
}

// A NaN let in would spread through the sums in BeginFrame into the mouse axes.
bool IsFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void Input::BeginFrame() {
    InputState& s = State();
    s.keys.BeginFrame();
    s.pointerButtons.BeginFrame();
    s.touches.BeginFrame();
    // Fed motion replaces the position difference, so a movement reported both ways isn't counted
    // twice. Moving from x 100 to 110 at sensitivity 0.5 makes Mouse X 5.
    const Vector2 motion = s.deltaFed ? s.fedDelta : s.pointer - s.pointerAtFrameStart;
    s.mouseAxes = motion * s.sensitivity;
    // Done even when fed motion was used, or the position change would show up as motion a frame
    // later.
    s.pointerAtFrameStart = s.pointer;
    s.fedDelta = Vector2::Zero();
    s.deltaFed = false;
}

// Also drops queued events and puts the sensitivity back to its default.
void Input::Reset() { State() = InputState{}; }

void Input::SetKey(std::string_view keyName, bool down) {
    if (keyName.empty()) return;
    State().keys.Feed(FoldCase(keyName), down);
}

bool Input::GetKey(std::string_view keyName) { return State().keys.Held(FoldCase(keyName)); }

bool Input::GetKeyDown(std::string_view keyName) { return State().keys.Down(FoldCase(keyName)); }

bool Input::GetKeyUp(std::string_view keyName) { return State().keys.Up(FoldCase(keyName)); }

void Input::SetPointerPosition(Vector2 pixels) {
    if (!IsFinite(pixels)) {
        Log::Warning("input: pointer position that is not a number ignored");
        return;
    }
    InputState& s = State();
    if (!s.pointerKnown) s.pointerAtFrameStart = pixels;
    s.pointerKnown = true;
    s.pointer = pixels;
}

// PointerPosition keeps returning the last position until a new one is fed.
void Input::ForgetPointerPosition() { State().pointerKnown = false; }

Vector2 Input::PointerPosition() { return State().pointer; }

void Input::AddPointerDelta(Vector2 pixels) {
    if (!IsFinite(pixels)) {
        Log::Warning("input: pointer motion that is not a number ignored");
        return;
    }
    InputState& s = State();
    // Summed, since several motions may arrive between two frames.
    s.fedDelta += pixels;
    s.deltaFed = true;
}

void Input::SetPointerSensitivity(float sensitivity) {
    if (!std::isfinite(sensitivity)) {
        Log::Warning("input: pointer sensitivity must be a number; kept " + std::to_string(State().sensitivity));
        return;
    }
    State().sensitivity = sensitivity;
}

void Input::SetPointerButton(int button, bool down) { State().pointerButtons.Feed(button, down); }

bool Input::GetMouseButton(int button) { return State().pointerButtons.Held(button); }

bool Input::GetMouseButtonDown(int button) { return State().pointerButtons.Down(button); }

bool Input::GetMouseButtonUp(int button) { return State().pointerButtons.Up(button); }

// Names must match exactly, case included; any other name reads as 0.
float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return State().mouseAxes.x;
    if (name == "Mouse Y") return State().mouseAxes.y;
    return 0.0f;
}

void Input::SetTouch(int fingerId, Vector2 position, TouchPhase phase) {
    if (!IsFinite(position)) {
        Log::Warning("input: touch " + std::to_string(fingerId) + " at a position that is not a number ignored");
        return;
    }
    State().touches.Feed(fingerId, position, phase);
}

std::size_t Input::TouchCount() { return State().touches.Count(); }

Touch Input::GetTouch(std::size_t index) { return State().touches.Get(index); }

}  // namespace qv
