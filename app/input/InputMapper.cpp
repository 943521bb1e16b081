/*
 * Two paths feed the game here: HandleEvent takes SDL events as they arrive, while Update polls
 * the pad axes once a frame and adds them to the axes of held keys. Mouse, finger and scripted
 * presses share PointerDown, PointerMove and PointerUp, told apart by a pointer id. An entry in
 * m_pointerOnUi lasts as long as its press, and its value says whether the UI or a stick took it;
 * m_lookDrags holds the presses that turn the camera instead. SetMouseMode and ReleaseAll close
 * presses whose release may not come, so these maps must stay in step with the UI and the sticks.
 */
#include "app/input/InputMapper.h"

#include <algorithm>
#include <cctype>

#include "app/input/JoystickOverlay.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/UiEventSystem.h"

namespace qv {
namespace {

constexpr int kMousePointer = -1;
// Pad axes inside this fraction of their travel read as centred.
constexpr float kDeadZone = 0.18f;
// Past this, a pad axis counts as a pressed button and marks the pad as the device in use.
constexpr float kTriggerPress = 0.5f;

// Null gives an empty string, which matters because SDL returns null for a pad button or axis it
// has no name for. The lambda takes unsigned char because tolower is undefined for negative
// values.
std::string Lower(const char* text) {
    std::string out = text ? text : "";
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Null for the side buttons, which makes HandleEvent skip the bindings for them.
const char* MouseName(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return "left";
        case SDL_BUTTON_RIGHT: return "right";
        case SDL_BUTTON_MIDDLE: return "middle";
        default: return nullptr;
    }
}

int MouseIndex(Uint8 button) { return button == SDL_BUTTON_LEFT ? 0 : button == SDL_BUTTON_RIGHT ? 1 : 2; }

// Touch finger ids are 64-bit; the UI takes small ints, kept apart from the mouse's -1.
int PointerIdOf(SDL_FingerID finger) { return static_cast<int>(finger & 0x3fffffff); }

}  // namespace

// m_hints reads the bindings out of m_bound, since the parameter has been moved from by then. This
// relies on m_bound being declared before m_hints in the class.
InputMapper::InputMapper(Bindings bindings, JoystickOverlay& sticks)
    : m_bound(std::move(bindings)), m_sticks(sticks), m_hints(m_bound.bindings()) {
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenPad(i);
}

InputMapper::~InputMapper() {
    for (SDL_GameController* pad : m_pads) SDL_GameControllerClose(pad);
}

void InputMapper::RegisterControls() const { m_bound.RegisterControls(); }

void InputMapper::OpenPad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    if (SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex)) m_pads.push_back(pad);
}

// Any call without `touch` clears the touch flag. Callers report presses, large axis movement and
// captured mouse motion, but not releases, so letting go of one device does not take the hints
// away from another.
void InputMapper::Used(InputDevice device, bool touch) {
    m_touchLast = touch;
    m_hints.Use(device);
}

void InputMapper::SetMouseMode(MouseMode mode) {
    if (mode == m_mouseMode) return;
    m_mouseMode = mode;
    // Where the cursor shows up again (or where it was when captured) is not a turn.
    Input::ForgetPointerPosition();
    // A drag begun with the free cursor ends with it (its release may never reach us).
    m_lookDrags.erase(kMousePointer);
    if (mode == MouseMode::Look) {
        // The cursor is gone: nothing under it stays pressed.
        if (m_pointerOnUi.contains(kMousePointer)) {
            // The button's release will arrive with the mouse captured, where HandleEvent skips
            // PointerUp, so the press has to be closed here.
            UiEventSystem::PointerCancel(kMousePointer);
            m_pointerOnUi.erase(kMousePointer);
        }
    }
}

// The UI has first claim and the sticks are asked only if it declines. An entry is stored even
// when neither takes the press: false means held on open screen, a missing entry means not held.
// Under CursorLooks the mouse starts no look drag, because its plain motion already turns the
// view.
void InputMapper::PointerDown(int id, Vector2 topLeft) {
    const Vector2 screen = m_mapping.drawableSize;
    const bool onUi = UiEventSystem::PointerDown(id, topLeft, screen.x, screen.y);
    m_pointerOnUi[id] = onUi;
    if (!onUi) m_pointerOnUi[id] = m_sticks.PointerDown(id, topLeft, screen);
    // A finger on open screen turns the camera as it drags, as the mouse does; so does
    // the mouse dragged on open screen while the cursor is free (a menu's turntable).
    if (!m_pointerOnUi[id] && (id != kMousePointer || m_mouseMode == MouseMode::Cursor)) m_lookDrags[id] = topLeft;
}

void InputMapper::PointerMove(int id, Vector2 topLeft) {
    const Vector2 screen = m_mapping.drawableSize;
    if (auto drag = m_lookDrags.find(id); drag != m_lookDrags.end()) {
        // The delta runs from the last position, not from where the drag began. Going from (100,
        // 200) to (110, 190) gives (10, -10) with y down, passed on as (10, 10).
        const Vector2 moved = topLeft - drag->second;
        drag->second = topLeft;
        Input::AddPointerDelta({moved.x, -moved.y});  // look deltas are y up
        return;
    }
    // A stick answers only for a pointer already dragging it, so other motion, including a mouse
    // with no button held, reaches the UI.
    if (!m_sticks.PointerMove(id, topLeft, screen)) UiEventSystem::PointerMove(id, topLeft, screen.x, screen.y);
}

void InputMapper::PointerUp(int id, Vector2 topLeft) {
    const Vector2 screen = m_mapping.drawableSize;
    m_lookDrags.erase(id);
    // The UI hears of the release even when the press landed on open screen; only a stick's own
    // pointer is kept from it.
    if (!m_sticks.PointerUp(id)) UiEventSystem::PointerUp(id, topLeft, screen.x, screen.y);
    m_pointerOnUi.erase(id);
}

void InputMapper::ScriptedPointer(Vector2 bottomLeft, bool down) {
    const Vector2 topLeft(bottomLeft.x, m_mapping.drawableSize.y - bottomLeft.y);
    // Read once before anything moves, so each call makes at most one press or one release. Held
    // and still down is just a move; neither held nor down does nothing.
    const bool held = m_pointerOnUi.contains(kMousePointer);
    if (held) PointerMove(kMousePointer, topLeft);
    if (down && !held) PointerDown(kMousePointer, topLeft);
    if (!down && held) PointerUp(kMousePointer, topLeft);
}

void InputMapper::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.type == SDL_KEYDOWN) Used(InputDevice::Keyboard);
            // The name comes from the key's symbol, so it follows the keyboard layout; Left Shift
            // arrives as "left shift".
            m_bound.Key(Lower(SDL_GetKeyName(event.key.keysym.sym)), event.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            // SDL also reports touches as mouse events under this id. The finger cases below
            // handle them, so letting these through would count each touch twice.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            if (m_mouseMode == MouseMode::Look) {
                // Turning with the mouse is part of playing at the keyboard.
                Used(InputDevice::Keyboard);
                // SDL's yrel grows downwards and look deltas are y up, hence the minus: 5 pixels
                // up is yrel -5 and gives +5.
                Input::AddPointerDelta({static_cast<float>(event.motion.xrel), -static_cast<float>(event.motion.yrel)});
                break;
            }
            const Vector2 point(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
            // Forgetting the old position first lets the pointer move without the step counting as
            // a turn. CursorLooks skips this, so there the motion does turn the view.
            if (m_mouseMode == MouseMode::Cursor) Input::ForgetPointerPosition();
            Input::SetPointerPosition(m_mapping.ToBottomLeftPixels(point));
            PointerMove(kMousePointer, m_mapping.ToTopLeftPixels(point));
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) break;
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            const bool captured = m_mouseMode == MouseMode::Look;
            if (down) Used(captured ? InputDevice::Keyboard : InputDevice::Pointer);
            const Vector2 point(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const Vector2 topLeft = m_mapping.ToTopLeftPixels(point);
            if (!captured) Input::SetPointerPosition(m_mapping.ToBottomLeftPixels(point));
            bool taken = false;
            // Only the left button acts as a UI pointer; the others go straight to the bindings.
            if (event.button.button == SDL_BUTTON_LEFT && !captured) {
                if (down) {
                    PointerDown(kMousePointer, topLeft);
                    taken = m_pointerOnUi[kMousePointer];
                } else {
                    taken = m_pointerOnUi.contains(kMousePointer) && m_pointerOnUi[kMousePointer];
                    PointerUp(kMousePointer, topLeft);
                }
            }
            // A click that the UI or a stick took does not also fire the game's bindings.
            if (!taken || !down) {
                // A release gets through whoever took the press, so a button cannot stay held in
                // the game because the cursor ended up over the UI.
                Input::SetPointerButton(MouseIndex(event.button.button), down);
                if (const char* name = MouseName(event.button.button)) {
                    for (const Binding* b : m_bound.bindings().For(BindingSource::Mouse, name)) {
                        if (b->target == BindingTarget::Button)
                            m_bound.Button(b->control, down, std::string("mouse ") + name);
                    }
                }
            }
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The scroll goes to whatever is under the cursor, so its position is fetched here in
            // window coordinates and mapped like any other mouse point.
            SDL_GetMouseState(&x, &y);
            const Vector2 topLeft = m_mapping.ToTopLeftPixels({static_cast<float>(x), static_cast<float>(y)});
            UiEventSystem::Scroll(topLeft, {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)},
                                  m_mapping.drawableSize.x, m_mapping.drawableSize.y);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int id = PointerIdOf(event.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window from 0 to 1, so they need a
            // different conversion from the mouse's.
            const Vector2 topLeft = m_mapping.TouchToTopLeftPixels({event.tfinger.x, event.tfinger.y});
            const Vector2 bottomLeft(topLeft.x, m_mapping.drawableSize.y - topLeft.y);
            const TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                                  : TouchPhase::Moved;
            // Input gets every finger event, including those the UI or a stick goes on to take.
            Input::SetTouch(id, bottomLeft, phase);
            if (event.type == SDL_FINGERDOWN) Used(InputDevice::Pointer, true);
            if (event.type == SDL_FINGERDOWN)
                PointerDown(id, topLeft);
            else if (event.type == SDL_FINGERUP)
                PointerUp(id, topLeft);
            else
                PointerMove(id, topLeft);
            break;
        }
        case SDL_WINDOWEVENT:
            // Where the pointer comes back in is not a turn of the view.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE || event.window.event == SDL_WINDOWEVENT_ENTER) {
                Input::ForgetPointerPosition();
            }
            break;
        // `which` is a device index here but a joystick instance id in the removal event, so
        // removal has to compare instance ids.
        case SDL_CONTROLLERDEVICEADDED: OpenPad(event.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = m_pads.begin(); it != m_pads.end(); ++it) {
                if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) == event.cdevice.which) {
                    SDL_GameControllerClose(*it);
                    m_pads.erase(it);
                    // Leaves the loop at once, because the erase has made the iterator invalid.
                    break;
                }
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (event.type == SDL_CONTROLLERBUTTONDOWN) Used(InputDevice::Pad);
            const std::string name = Lower(
                SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(event.cbutton.button)));
            for (const Binding* b : m_bound.bindings().For(BindingSource::Pad, name)) {
                if (b->target == BindingTarget::Button) {
                    m_bound.Button(b->control, event.type == SDL_CONTROLLERBUTTONDOWN, "pad " + name);
                }
            }
            break;
        }
        default: break;
    }
}

// Starts from a copy of the held-key axes and adds each pad's share, so keys and pads bound to one
// control sum up. A key at 1 with a stick at 0.5 makes 1.5, which is cut to 1 when written.
void InputMapper::Update(float realDeltaSeconds) {
    std::map<std::string, float> axes = m_bound.keyAxes();
    Vector2 look;
    for (SDL_GameController* pad : m_pads) {
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            const auto axis = static_cast<SDL_GameControllerAxis>(a);
            const std::string name = Lower(SDL_GameControllerGetStringForAxis(axis));
            float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
            // SDL's axis range is -32768 to 32767, so full travel one way divides to slightly
            // below -1.
            v = std::clamp(v, -1.0f, 1.0f);
            // The dead zone is a plain cut without rescaling: 0.1 becomes 0, while 0.2 stays 0.2.
            if (std::fabs(v) < kDeadZone) v = 0.0f;
            if (std::fabs(v) > kTriggerPress) Used(InputDevice::Pad);
            for (const Binding* b : m_bound.bindings().For(BindingSource::PadAxis, name)) {
                switch (b->target) {
                    case BindingTarget::Axis: axes[b->control] += v * b->value; break;
                    // Sent every frame with the current state, so falling back under the threshold
                    // is the release. Only positive travel presses: an axis at -0.8 does not.
                    case BindingTarget::Button: m_bound.Button(b->control, v > kTriggerPress, "padaxis " + name); break;
                    // A stick sets a turning speed, so it is multiplied by the frame time to turn
                    // equally fast at any frame rate. At 0.5 with a binding value of 200, a 0.02
                    // second frame adds 2.
                    case BindingTarget::Look:
                        (b->control == "x" ? look.x : look.y) += v * b->value * realDeltaSeconds;
                        break;
                }
            }
        }
    }
    for (const Binding& b : m_bound.bindings().all()) {
        // Gives bound axes that nothing moves this frame a zero entry, so the loop below can still
        // bring one back to rest.
        if (b.target == BindingTarget::Axis) axes.try_emplace(b.control, 0.0f);
    }
    for (const auto& [name, value] : axes) {
        // Only write axes the devices move, so an on-screen stick is not zeroed every frame.
        const float previous = m_padAxes.contains(name) ? m_padAxes[name] : 0.0f;
        // Writes while the value is non-zero and once more when it returns to zero: for 0, 0.7, 0,
        // 0 it writes 0.7 and a single 0.
        if (value != 0.0f || previous != 0.0f) TouchControls::SetAxis(name, std::clamp(value, -1.0f, 1.0f));
        m_padAxes[name] = value;
    }
    if (look.x != 0.0f || look.y != 0.0f) Input::AddPointerDelta(look);
}

// m_padAxes is left as it is, so the next Update still knows which axes were moved and can write
// their closing zero.
void InputMapper::ReleaseAll() {
    m_bound.ReleaseAll();
    // Covers the three indices MouseIndex can return.
    for (int button = 0; button < 3; ++button) Input::SetPointerButton(button, false);
    for (const auto& [id, onUi] : m_pointerOnUi) UiEventSystem::PointerCancel(id);
    m_pointerOnUi.clear();
    m_lookDrags.clear();
    m_sticks.ReleaseAll();
}

}  // namespace qv
