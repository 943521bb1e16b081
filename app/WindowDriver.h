#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>

#include "app/audio/AudioMixer.h"
#include "app/input/InputMapper.h"
#include "app/input/JoystickOverlay.h"
#include "app/render/SceneRenderer.h"
#include "app/runner/FrameDriver.h"
#include "app/runner/FramePacer.h"
#include "app/ui/DebugOverlay.h"
#include "app/ui/UiDrawer.h"
#include "platform/render/ResolutionController.h"

namespace qv {

/// Runs the game's frames in the desktop window: reads the devices, ticks the engine,
/// draws the world, the UI, the on-screen sticks and the F3 overlay, and swaps. Free
/// play ticks by real time and pauses while the window is in the background (the
/// game's pause hooks fire both ways); a script ticks by its fixed frame time and
/// never pauses, so it plays the same with or without focus. In free play the mouse is
/// captured for looking while the gameplay scene shows no panel (Left Alt held gives
/// the cursor back), frames are held to the display's refresh rate when vsync does not
/// pace them, and F9 saves a numbered screenshot in the data directory. Adverts are
/// drawn over everything; under a full-screen one the game is not ticked (AdvertCover)
/// and every input goes to the advert.
class WindowDriver : public FrameDriver {
public:
    /// `fixedFrameTime` > 0 ticks by that time instead of the real one.
    WindowDriver(SDL_Window* window, double fixedFrameTime, Bindings bindings);
    ~WindowDriver() override;

    /// Builds the renderers; false with `error` when the GPU driver refuses them.
    bool Init(std::string& error);

    /// The render scale the setting (QORVAN_RENDER_SCALE) asks for, with `problem` set
    /// when it is not understood; without one automatic, except for frames of a fixed
    /// time (a script), which keep the world at the window's size.
    static ResolutionController::Choice RenderScaleChoice(double fixedFrameTime, std::string& problem);

    bool RunFrame() override;
    std::string stopReason() const override { return m_stopReason; }
    double frameTime() const override { return m_fixedFrameTime > 0.0 ? m_fixedFrameTime : 1.0 / 60.0; }
    Vector2 screenSize() const override;
    bool CanScreenshot() const override { return true; }
    bool Screenshot(const std::string& path, std::string& error) override;

    /// Called before each tick with the real frame time (the render benchmark's camera).
    void SetBeforeTick(std::function<void(double)> hook) { m_beforeTick = std::move(hook); }
    /// The fullscreen state changed by F11 (to keep it as a setting).
    void SetOnFullscreen(std::function<void(bool)> hook) { m_onFullscreen = std::move(hook); }
    void SetFullscreen(bool on);
    /// Free play: hold frames to the display's refresh rate when vsync does not, and
    /// capture the mouse for looking. Off for scripts and the benchmark.
    void SetFreePlay(bool on);
    /// Where F9 keeps its numbered screenshots (the data directory; empty: F9 does nothing).
    void SetDataDirectory(std::string dir) { m_dataDir = std::move(dir); }
    const RenderStats& renderStats() const { return m_renderer.stats(); }
    /// The share of the window's size the world is drawn at this frame.
    float renderScale() const { return m_renderer.renderScale(); }
    InputMapper& input() { return m_input; }

private:
    void Draw();
    /// Shows the last frame drawn, if it is not on screen yet.
    void Present();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetPaused(bool paused);
    void UpdateMapping();
    void UpdateRefreshRate();
    void UpdateMouseCapture();
    /// Keeps the display awake while the game asks it to (ScreenSleep).
    void UpdateScreenSleep();
    /// A full-screen advert takes every input (its close button, Escape, Enter, Space,
    /// pad A or B); otherwise a tap on a banner or rectangle is the advert's. True when
    /// the event went to an advert.
    bool HandleAdvertEvent(const SDL_Event& event);
    void TakeNumberedScreenshot();

    SDL_Window* m_window;
    double m_fixedFrameTime;
    SceneRenderer m_renderer;
    AudioMixer m_audio;
    UiDrawer m_ui;
    JoystickOverlay m_sticks;
    InputMapper m_input;
    DebugOverlay m_overlay;
    ResolutionController m_resolution;
    std::string m_stopReason;
    std::function<void(double)> m_beforeTick;
    std::function<void(bool)> m_onFullscreen;
    std::uint64_t m_lastCounter = 0;
    double m_lastFrameSeconds = 1.0 / 60.0;
    bool m_paused = false;
    /// A frame is drawn and waits to be presented.
    bool m_framePending = false;
    bool m_fullscreen = false;
    bool m_freePlay = false;
    FramePacer m_pacer;
    bool m_refreshLogged = false;
    bool m_mouseCaptured = false;
    /// SDL refused relative mouse mode once; the mouse then looks with a free cursor.
    bool m_captureRefused = false;
    std::string m_dataDir;
    PointerMapping m_mapping;
    /// A full-screen advert covered the game last frame.
    bool m_advertCovered = false;
    /// SDL disables the screen saver while a window is open.
    bool m_neverSleep = true;
    /// The last number F9 used (numbers are never reused in a run).
    int m_screenshotCount = 0;
    int m_width = 1280;
    int m_height = 720;
};

}  // namespace qv
