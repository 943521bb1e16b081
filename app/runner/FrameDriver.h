#pragma once
#include <string>

#include "platform/math/Vector2.h"

namespace qv {

/// What a script runs its frames on: the headless loop, or the desktop window which
/// also draws, reads devices and can take screenshots.
class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    /// Runs one frame. False, with nothing run, when the program has to stop first
    /// (stopReason says why: a signal, the window closed, the game quit).
    virtual bool RunFrame() = 0;
    virtual std::string stopReason() const = 0;
    /// Real seconds one frame stands for.
    virtual double frameTime() const = 0;
    /// Screen size in pixels (pointer coordinates run from the bottom-left corner).
    virtual Vector2 screenSize() const = 0;

    /// False when this driver has no picture to save.
    virtual bool CanScreenshot() const = 0;
    /// Saves the last drawn frame to `path`; on failure returns false and says why in `error`.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
};

}  // namespace qv
