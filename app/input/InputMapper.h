#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "app/runner/KeyHints.h"
#include "platform/input/BoundInput.h"
#include "platform/input/PointerMapping.h"
#include "platform/math/Vector2.h"

namespace qv {

class JoystickOverlay;

/// Turns SDL events into the engine's input: every key goes to Input by its lower-case
/// name, and through the bindings onto touch-control axes and buttons; the mouse and
/// touches go to the UI first, then to on-screen sticks, then to the game as pointer
/// and touch input; game controllers follow the same bindings. While the mouse is
/// captured for looking its motion turns the view and its buttons go to the bindings
/// only. It also keeps track of the device used last, for the key hints.
class InputMapper {
public:
    /// What the mouse does.
    enum class MouseMode {
        /// Captured: relative motion turns the view; clicks skip the UI (there is no cursor).
        Look,
        /// A free cursor for the UI; its motion does not turn the view.
        Cursor,
        /// A free cursor whose motion also turns the view (capture is not available).
        CursorLooks,
    };

    InputMapper(Bindings bindings, JoystickOverlay& sticks);
    ~InputMapper();

    /// Registers every control the bindings name (so the game can read them at once).
    void RegisterControls() const;
    void SetMapping(const PointerMapping& mapping) { m_mapping = mapping; }
    void HandleEvent(const SDL_Event& event);
    /// Once a frame before the engine ticks: pad sticks and triggers, held-key axes.
    void Update(float realDeltaSeconds);
    /// A scripted mouse at `bottomLeft` (drawable pixels, y up), pressed or not: it takes
    /// the real mouse's way, to the UI first, then the on-screen sticks; a held pointer
    /// moves to the new point before it is released there (a drag).
    void ScriptedPointer(Vector2 bottomLeft, bool down);
    /// Lets go of everything (the window lost focus), so nothing stays held.
    void ReleaseAll();
    /// Keys and controls through the bindings; a script's key, press and release go here too.
    BoundInput& bound() { return m_bound; }
    void SetMouseMode(MouseMode mode);
    MouseMode mouseMode() const { return m_mouseMode; }
    /// The last input was a finger on the screen.
    bool touchUsedLast() const { return m_touchLast; }
    KeyHints& hints() { return m_hints; }

private:
    void PointerDown(int id, Vector2 topLeft);
    void PointerMove(int id, Vector2 topLeft);
    void PointerUp(int id, Vector2 topLeft);
    void OpenPad(int deviceIndex);
    void Used(InputDevice device, bool touch = false);

    BoundInput m_bound;
    JoystickOverlay& m_sticks;
    PointerMapping m_mapping;
    std::map<std::string, float> m_padAxes;
    std::map<int, bool> m_pointerOnUi;
    /// Fingers dragging on open screen (not on a control), by id, at their last position.
    std::map<int, Vector2> m_lookDrags;
    std::vector<SDL_GameController*> m_pads;
    KeyHints m_hints;
    MouseMode m_mouseMode = MouseMode::CursorLooks;
    bool m_touchLast = false;
};

}  // namespace qv
