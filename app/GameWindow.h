#pragma once
#include <SDL.h>

#include <string>

namespace qv {

/// The SDL window with its OpenGL context (3.3 core, or ES 3.0 where that is all
/// there is). Closing it shuts SDL down.
class GameWindow {
public:
    GameWindow() = default;
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// False with a message for the player when there is no display or no usable OpenGL.
    /// `depth`: the window's framebuffer gets a depth buffer.
    bool Open(int width, int height, bool fullscreen, bool vsync, bool depth, std::string& error);
    SDL_Window* window() const { return m_window; }

private:
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    bool m_sdl = false;
};

}  // namespace qv
