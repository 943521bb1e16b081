/*
 * Opens an SDL window with an OpenGL context and takes both down again. Open starts SDL, tries one
 * context profile after another and notes in the members what it has obtained so far. The
 * destructor releases just what those members hold, so a caller whose Open returned false has
 * nothing to undo.
 */
#include "app/GameWindow.h"

#include <epoxy/gl.h>

#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr const char* kHeadlessHint = "to play without a window run: qorvan --headless [--script FILE] [--frames N]";

}  // namespace

// The context goes before its window, and SDL_Quit comes last because it ends the video subsystem
// both rely on.
GameWindow::~GameWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdl) SDL_Quit();
}

bool GameWindow::Open(int width, int height, bool fullscreen, bool vsync, bool depth, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    // Without this SDL would also report a touch as mouse events, and one finger could be handled
    // twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display to open a window on (") + SDL_GetError() + "); " + kHeadlessHint;
        return false;
    }
    // Set before a later step can fail, so that an early return still leads to SDL_Quit.
    m_sdl = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("game controllers are not available: ") + SDL_GetError());
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    struct Profile {
        int mask, major, minor;
    };
    for (const Profile profile :
         {Profile{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, Profile{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}}) {
        // SDL reads these attributes when it creates the window, so a second profile needs a new
        // window, not just a new context.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile.mask);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, profile.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, profile.minor);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
        m_window = SDL_CreateWindow("Qorvan", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!m_window) break;
        m_context = SDL_GL_CreateContext(m_window);
        if (m_context) break;
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
    if (!m_window) {
        error = std::string("can't open a window (") + SDL_GetError() + "); " + kHeadlessHint;
        return false;
    }
    if (!m_context) {
        error = std::string("no OpenGL 3.3 or ES 3.0 on this display (") + SDL_GetError() + "); " + kHeadlessHint;
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // Needs the context made current above. A refusal to switch vsync off is not reported.
    if (SDL_GL_SetSwapInterval(vsync ? 1 : 0) != 0 && vsync) {
        Log::Info("vsync is not available; play holds frames to the display's refresh rate instead");
    }
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

}  // namespace qv
