/*
 * Plays the game one frame per RunFrame call: wait for the frame's turn, read events, settle mouse
 * capture and screen sleep, then tick the engine, which calls back into Draw. A drawn frame stays
 * in the back buffer, marked by m_framePending, until the renderer's hook calls Present while the
 * next one is prepared. Pause and full-screen adverts cut the frame short: the picture is redrawn
 * but the engine does not tick. Init has to succeed before the first frame, since it installs the
 * callbacks that tie these steps together. Drawing, pointer positions and screenshots share the
 * drawable size kept by UpdateMapping.
 */
#include "app/WindowDriver.h"

#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "app/runner/AdvertCover.h"
#include "app/runner/AdvertLayout.h"
#include "app/runner/ApplicationPause.h"
#include "app/runner/MouseCapture.h"
#include "app/runner/ScreenshotFiles.h"
#include "app/runner/ScriptUi.h"
#include "app/runner/StopSignal.h"
#include "app/ui/AdvertOverlay.h"
#include "app/ui/NoticeOverlay.h"
#include "game/core/SceneNames.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/AdMediationSdk.h"
#include "platform/services/Log.h"
#include "platform/services/Platform.h"
#include "platform/services/ScreenSleep.h"

namespace qv {
namespace {

// A long stall (a breakpoint, a dragged window) must not arrive as one huge step.
constexpr double kMaxRealFrame = 0.25;
// "auto" (the default) or a fixed share of the window's size, such as "0.75".
constexpr const char* kRenderScaleVariable = "QORVAN_RENDER_SCALE";
constexpr const char* kScreenshotKey = "f9";

// Takes a counter reading or the difference of two. At a frequency of 10,000,000 a count of
// 25,000,000 gives 2.5.
double Seconds(std::uint64_t counter) {
    return static_cast<double>(counter) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The PNG encoder's write callback. `context` is the std::string being filled; data is appended
// because the encoder may deliver it in several pieces.
void AppendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

// m_input is handed m_sticks, so m_sticks must stay declared before m_input in the class: members
// are constructed in that order.
WindowDriver::WindowDriver(SDL_Window* window, double fixedFrameTime, Bindings bindings)
    : m_window(window), m_fixedFrameTime(fixedFrameTime), m_input(std::move(bindings), m_sticks) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this one test
    // covers both kinds of fullscreen.
    m_fullscreen = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// Both callbacks capture `this` and are held outside the driver; left in place they would call
// into a destroyed object.
WindowDriver::~WindowDriver() {
    ScriptUi::SetPointerRoute(nullptr);
    Engine::Get().SetDrawCallback(nullptr);
}

// Needs a current OpenGL context. The parts that can fail come first, so a false return leaves no
// pointer route or draw callback pointing at this driver.
bool WindowDriver::Init(std::string& error) {
    if (!m_renderer.Init(error)) return false;
    if (!m_ui.Init(error)) return false;
    // A sprite name shows the picture of the map camera whose render texture has that name.
    m_ui.SetSpriteLookup([this](const std::string& sprite) -> unsigned {
        // The first camera with a matching texture name wins. Returning 0, which is no GL texture,
        // says that the sprite is not a camera picture.
        for (Camera* camera : RenderWorld::Get().Cameras()) {
            const auto& texture = camera->targetTexture();
            if (texture && texture->name() == sprite) return m_renderer.RenderTargetTexture(texture.get());
        }
        return 0;
    });
    m_input.RegisterControls();
    // A desktop player starts at the keyboard: the buttons show their keys from the start.
    m_input.hints().Use(InputDevice::Keyboard);
    UpdateMapping();
    // The world is drawn at the window's size unless frames run late; a script keeps it
    // there, so its screenshots do not depend on the machine's speed.
    ResolutionController::Settings resolution;
    // Without vsync a frame past the target is simply late: no margin for frames held right at it.
    if (SDL_GL_GetSwapInterval() == 0) resolution.lowerMargin = 1.0;
    m_resolution = ResolutionController(resolution);
    std::string problem;
    m_resolution.Apply(RenderScaleChoice(m_fixedFrameTime, problem));
    // A setting that is not understood costs a warning, not the start: the choice that came back
    // with it is already applied.
    if (!problem.empty()) Log::Warning(std::string(kRenderScaleVariable) + ": " + problem);
    m_renderer.SetRenderScale(m_resolution.scale());
    int depthBits = 0;
    // Asks for the depth the window really got, which may differ from what was requested. A failed
    // query counts as no depth buffer.
    if (SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) != 0) depthBits = 0;
    m_renderer.SetWindowHasDepth(depthBits > 0);
    m_audio.Open();  // no device: silence, the game goes on
    ScriptUi::SetPointerRoute(
        [this](Vector2 position, bool down, Vector2) { m_input.ScriptedPointer(position, down); });
    // Each frame is presented while the next one is being prepared (SceneRenderer::SetPresentHook).
    m_renderer.SetPresentHook([this] { Present(); });
    Engine::Get().SetDrawCallback([this] { Draw(); });
    // Starts the frame clock after the slow setup, so the first frame is not charged for it.
    m_lastCounter = SDL_GetPerformanceCounter();
    return true;
}

// An empty variable counts as unset. Unset, a fixed frame time of 0 gives the automatic scale,
// starting from 1; a fixed time of 1/60 gives a steady 1.
ResolutionController::Choice WindowDriver::RenderScaleChoice(double fixedFrameTime, std::string& problem) {
    const char* setting = std::getenv(kRenderScaleVariable);
    if (setting && *setting) return ResolutionController().Parse(setting, problem);
    return {fixedFrameTime <= 0.0, 1.0f};
}

// In drawable pixels, which on a high-DPI display are more than the window's own units.
Vector2 WindowDriver::screenSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }

// SDL reports the mouse in window units but OpenGL draws in pixels: a 1280x720 window may have a
// 2560x1440 drawable. Both sizes go into the mapping, which m_input gets for the game's pointer
// and m_mapping keeps for taps on adverts. Call it after any change of size.
void WindowDriver::UpdateMapping() {
    int windowW = 0, windowH = 0;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    SDL_GL_GetDrawableSize(m_window, &m_width, &m_height);
    if (m_width <= 0 || m_height <= 0) {
        // An empty drawable falls back to the window's size, and to at least 1, so that later code
        // has no zero width or height to divide by or allocate for.
        m_width = std::max(windowW, 1);
        m_height = std::max(windowH, 1);
    }
    PointerMapping mapping;
    mapping.windowSize = {static_cast<float>(windowW), static_cast<float>(windowH)};
    mapping.drawableSize = screenSize();
    m_input.SetMapping(mapping);
    m_mapping = mapping;
}

void WindowDriver::SetFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(m_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("can't switch fullscreen: ") + SDL_GetError());
        return;
    }
    // Reached after a successful switch, so m_fullscreen keeps the real state and the next F11
    // asks for the same change again after a failure.
    m_fullscreen = on;
    UpdateMapping();
}

void WindowDriver::SetFreePlay(bool on) {
    m_freePlay = on;
    // Reads back the interval in force instead of trusting the request, as the driver may have
    // refused vsync.
    m_pacer.SetVsyncClaimed(SDL_GL_GetSwapInterval() != 0);
    UpdateRefreshRate();
}

// Tries the desktop mode of the window's display, then the window's own mode. If neither knows the
// rate, `hz` stays 0 and is passed on as unknown. In free play the rate is logged the first time
// and then when the pacer's interval changes, so a move between two 60 Hz displays adds no line.
void WindowDriver::UpdateRefreshRate() {
    SDL_DisplayMode mode{};
    int hz = 0;
    const int display = SDL_GetWindowDisplayIndex(m_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) hz = mode.refresh_rate;
    if (hz <= 0 && SDL_GetWindowDisplayMode(m_window, &mode) == 0) hz = mode.refresh_rate;
    const double before = m_pacer.interval();
    m_pacer.SetRefreshRate(hz);
    if (m_freePlay && (m_pacer.interval() != before || !m_refreshLogged)) {
        m_refreshLogged = true;
        Log::Info("the display refreshes " +
                  (hz > 0 ? std::to_string(hz) + " times a second" : std::string("at an unknown rate (taken as 60)")) +
                  "; frames are held to that when vsync does not pace them");
    }
}

// Gathers the state afresh each frame, lets MouseCapture decide, and calls SDL when the answer
// differs from the capture in force.
void WindowDriver::UpdateMouseCapture() {
    MouseCapture::State state;
    // The cursor comes back for the close button of a full-screen advert.
    state.focused = !m_paused && !AdMediationSdk::FullScreenShowing() &&
                    (SDL_GetWindowFlags(m_window) & SDL_WINDOW_INPUT_FOCUS) != 0;
    state.scripted = !m_freePlay;
    const Scene* scene = Engine::Get().activeScene();
    state.gameplay = scene && scene->name() == SceneNames::kGamePlay;
    // The scene test comes first, so panels are looked up just while the gameplay scene is active.
    state.panelOpen =
        state.gameplay && MouseCapture::PanelOpen(static_cast<float>(m_width), static_cast<float>(m_height));
    state.cursorKeyHeld = Input::GetKey(MouseCapture::kCursorKey);
    state.touchUsedLast = m_input.touchUsedLast();
    const bool wanted = MouseCapture::Wanted(state);
    // After a refusal capture is not tried again, which would warn on every frame. Releasing the
    // mouse is still let through, and a release that fails is retried next frame.
    if (wanted != m_mouseCaptured && !(wanted && m_captureRefused)) {
        if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) == 0) {
            m_mouseCaptured = wanted;
            Log::Info(wanted ? "mouse captured for looking (hold Left Alt for the cursor)" : "cursor back");
        } else if (wanted) {
            m_captureRefused = true;
            Log::Warning(std::string("can't capture the mouse for looking (") + SDL_GetError() +
                         "); the view turns with the free cursor instead");
        }
    }
    using Mode = InputMapper::MouseMode;
    // Scripts and a refused capture keep the old way: the free cursor's motion turns the view.
    const Mode mode = m_mouseCaptured                               ? Mode::Look
                      : !m_freePlay || (wanted && m_captureRefused) ? Mode::CursorLooks
                                                                    : Mode::Cursor;
    // After a refusal the free cursor turns the view just while capture is wanted; otherwise free
    // play falls back to the plain cursor.
    m_input.SetMouseMode(mode);
}

void WindowDriver::TakeNumberedScreenshot() {
    std::string error;
    const std::string path = ScreenshotFiles::NextNumbered(m_dataDir, m_screenshotCount, error);
    // Naming and saving share one error string, so the warning below tells of whichever step
    // failed.
    if (!path.empty() && Screenshot(path, error)) {
        Log::Info("screenshot saved to " + path);
        return;
    }
    Log::Warning("F9: " + error);
}

void WindowDriver::SetPaused(bool paused) {
    // Losing focus and being minimized often arrive together; the second call changes nothing, so
    // the pause hooks fire once per change. Runs with a fixed frame time do not pause at all.
    if (paused == m_paused || m_fixedFrameTime > 0.0) return;
    m_paused = paused;
    // RunFrame drops input events while paused, so a key let go in the background would otherwise
    // stay held.
    if (paused) m_input.ReleaseAll();
    m_audio.SetSuspended(paused);
    ApplicationPause::Notify(paused);
    // Time spent in the background is not played when the window comes back.
    m_lastCounter = SDL_GetPerformanceCounter();
    m_resolution.Restart();
}

void WindowDriver::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        // One resize can send both events. Running twice does no harm, as the sizes are read from
        // SDL each time.
        case SDL_WINDOWEVENT_RESIZED: UpdateMapping(); break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED: UpdateRefreshRate(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED: SetPaused(false); break;
        default: break;
    }
}

// False ends the run, with the reason in m_stopReason. The order is fixed by what each step needs:
// events before the capture decision, input before the tick, and the tick before sound and the
// screenshot.
bool WindowDriver::RunFrame() {
    if (StopSignal::Requested()) {
        m_stopReason = "stopped by a signal";
        return false;
    }
    if (Platform::QuitRequested()) {
        m_stopReason = "the game quit";
        return false;
    }
    double slept = 0.0;
    if (m_freePlay && !m_paused) {
        const std::uint64_t before = SDL_GetPerformanceCounter();
        const double wait = m_pacer.WaitBefore(Seconds(before));
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            // Measured, not taken from `wait`, because a sleep can last longer than asked.
            slept = Seconds(SDL_GetPerformanceCounter() - before);
        }
    }
    PassTimer& timer = m_renderer.timer();
    timer.BeginFrame();
    SDL_Event event;
    // A null event leaves what arrived in the queue for the loop below. Waiting up to 100 ms keeps
    // a background window to about ten redraws a second while it still wakes at once for an event.
    if (m_paused) SDL_WaitEventTimeout(nullptr, 100);
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            m_stopReason = "the window closed";
            return false;
        }
        if (event.type == SDL_WINDOWEVENT) {
            // Handled before the pause check further down, since regaining focus is what ends a
            // pause.
            HandleWindowEvent(event.window);
            m_input.HandleEvent(event);
            continue;
        }
        // Key repeats are left out, or holding F11 would flip the window back and forth. Both keys
        // work while paused and under an advert, as they are tested before either check.
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            if (event.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!m_fullscreen);
                // Passes the state after the attempt, so a failed switch reports the old one.
                if (m_onFullscreen) m_onFullscreen(m_fullscreen);
            }
            if (event.key.keysym.sym == SDLK_F3) m_overlay.Toggle();
        }
        if (m_paused) continue;
        if (HandleAdvertEvent(event)) continue;
        m_input.HandleEvent(event);
    }
    UpdateMouseCapture();
    UpdateScreenSleep();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const double real = static_cast<double>(now - m_lastCounter) / static_cast<double>(SDL_GetPerformanceFrequency());
    m_lastCounter = now;
    // A stall of 3 s is played as 0.25 s, while the resolution controller further down still gets
    // the uncapped time.
    m_lastFrameSeconds = std::min(real, kMaxRealFrame);
    if (m_paused) {
        Draw();
        glFlush();
        return true;
    }
    // The render scale follows the work of a frame, not the time it was held back.
    m_renderer.SetRenderScale(m_resolution.AddFrame(std::max(0.0, real - slept)));
    const double step = m_fixedFrameTime > 0.0 ? m_fixedFrameTime : m_lastFrameSeconds;
    if (AdvertCover::Step(step)) {
        // The game stands still under the advert: no tick, and nothing held stays held.
        if (!m_advertCovered) m_input.ReleaseAll();
        m_advertCovered = true;
        Draw();
        glFlush();
        return true;
    }
    m_advertCovered = false;
    // Input gets the real frame time even in a script; the engine tick below takes `step`.
    m_input.Update(static_cast<float>(m_lastFrameSeconds));
    // Runs before the tick because the tick also draws: a camera placed here shows in this same
    // frame.
    if (m_beforeTick) m_beforeTick(m_lastFrameSeconds);
    timer.Mark(PassTimer::kEvents);
    Engine::Get().Tick(step);  // draws at step 9 through the draw callback
    if (!m_dataDir.empty() && Input::GetKeyDown(kScreenshotKey)) TakeNumberedScreenshot();
    m_audio.Update();
    // The GPU starts on the frame now; it reaches the screen when the next frame has been
    // prepared (Present).
    glFlush();
    timer.Mark(PassTimer::kEndOfFrame);
    return true;
}

void WindowDriver::Present() {
    // Nothing is pending on the first call, and a second swap without a new drawing would show an
    // undefined back buffer.
    if (!m_framePending) return;
    m_framePending = false;
    PassTimer& timer = m_renderer.timer();
    timer.Mark(PassTimer::kPresentWait);
    SDL_GL_SwapWindow(m_window);
    timer.Mark(PassTimer::kPresent);
}

// Called from the engine's tick, from paused and covered frames, and by Screenshot. The world
// comes first, then the UI layers, which have to stay between BeginFrame and EndFrame.
void WindowDriver::Draw() {
    m_renderer.timer().Mark(PassTimer::kSimulation);
    m_renderer.Draw(m_width, m_height);
    m_ui.BeginFrame(m_width, m_height, static_cast<float>(m_lastFrameSeconds));
    m_ui.DrawCanvases([this] { m_sticks.Draw(m_ui.drawList(), screenSize()); }, TouchControls::JoystickSortingOrder());
    m_overlay.Draw(m_lastFrameSeconds, m_renderer.stats());
    AdvertOverlay::Draw(m_ui, m_width, m_height);
    NoticeOverlay::Draw(m_width, m_height);
    Engine::Get().RunOnGUI();
    m_ui.EndFrame();
    m_renderer.timer().Mark(PassTimer::kUi);
    // Set last, once the frame is complete. The renderer's hook, running in a later Draw, finds it
    // and shows this frame before it is drawn over.
    m_framePending = true;
}

bool WindowDriver::HandleAdvertEvent(const SDL_Event& event) {
    // Read before the event is acted on: the press that closes an advert still counts as covered
    // and does not fall through to the game.
    const bool covered = AdMediationSdk::FullScreenShowing();
    Vector2 point;
    bool pointerDown = false;
    // Mouse events that SDL makes from touches are skipped, as the finger event itself is handled
    // below.
    if (event.type == SDL_MOUSEBUTTONDOWN && event.button.which != SDL_TOUCH_MOUSEID &&
        event.button.button == SDL_BUTTON_LEFT) {
        point = m_mapping.ToTopLeftPixels({static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
        pointerDown = true;
    } else if (event.type == SDL_FINGERDOWN) {
        // SDL gives finger positions as shares of the window from 0 to 1, hence a conversion of
        // its own. Both end in the pixels that AdvertLayout is asked about.
        point = m_mapping.TouchToTopLeftPixels({event.tfinger.x, event.tfinger.y});
        pointerDown = true;
    }
    const float w = static_cast<float>(m_width);
    const float h = static_cast<float>(m_height);
    if (covered) {
        if (event.type == SDL_KEYDOWN && !event.key.repeat) {
            const SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE) {
                AdMediationSdk::PlayerClose();
            }
        } else if (event.type == SDL_CONTROLLERBUTTONDOWN && (event.cbutton.button == SDL_CONTROLLER_BUTTON_B ||
                                                              event.cbutton.button == SDL_CONTROLLER_BUTTON_A)) {
            AdMediationSdk::PlayerClose();
        } else if (pointerDown) {
            // Tested before the card, so a tap where the two overlap closes the advert and does
            // not open it.
            if (AdvertLayout::CloseButton(w, h).Contains(point)) {
                AdMediationSdk::PlayerClose();
            } else if (AdvertLayout::Card(w, h).Contains(point)) {
                AdMediationSdk::PlayerClick();
            }
        }
        // Nothing reaches the game under the advert but the window's own events.
        return event.type != SDL_WINDOWEVENT;
    }
    if (!pointerDown) return false;
    // A banner or rectangle takes a tap on it, as on a phone.
    for (const AdViewState& view : AdMediationSdk::VisibleViews()) {
        // The first view under the point takes the tap, and returning true keeps it from the game.
        if (AdvertLayout::View(view, w, h).Contains(point)) {
            AdMediationSdk::PlayerClickView(view.format, view.adUnit);
            return true;
        }
    }
    return false;
}

void WindowDriver::UpdateScreenSleep() {
    const bool neverSleep = ScreenSleep::neverSleep();
    // Calls SDL on a change alone. m_neverSleep starts as true to match SDL's own state, so the
    // first frame that allows sleep turns the screen saver back on.
    if (neverSleep == m_neverSleep) return;
    m_neverSleep = neverSleep;
    if (neverSleep) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool WindowDriver::Screenshot(const std::string& path, std::string& error) {
    // The back buffer is undefined after a swap: draw the current state again and read it.
    Draw();
    glFinish();
    // Three bytes a pixel. The casts come before the multiplication so that it is not done in int.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 3);
    // The default alignment of 4 pads rows: at a width of 1366 a row is 4098 bytes but would take
    // 4100, skewing the picture and running past the end of `pixels`.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, m_width, m_height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const std::size_t row = static_cast<std::size_t>(m_width) * 3;
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < m_height; ++y) {
        // OpenGL returns the bottom row first and a PNG starts at the top. At a height of 720,
        // output row 0 comes from row 719.
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(m_height - 1 - y) * row), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * row));
    }
    std::string png;
    // Encodes into memory first, so a failed encoding returns before ScreenshotFiles::Write is
    // asked for a file.
    if (!stbi_write_png_to_func(AppendBytes, &png, m_width, m_height, 3, flipped.data(), static_cast<int>(row))) {
        error = "can't encode the screenshot " + path + " as a PNG";
        return false;
    }
    return ScreenshotFiles::Write(path, png, error);
}

}  // namespace qv
