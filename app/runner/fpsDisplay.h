#pragma once
#include <string>

namespace qv {

/// The frame-rate line of the F3 overlay: the frame time smoothed over about ten frames
/// and the rate it stands for ("16.7 ms (60 fps)"). It is fed real frame times, so it
/// keeps counting while the game is paused at time scale 0.
class fpsDisplay {
public:
    /// smoothed frame time, seconds
    float deltaTime = 0.0f;

    /// Once a frame, with the real (unscaled) frame time in seconds.
    void Update(float unscaledFrameSeconds);
    /// "16.7 ms (60 fps)"; the rate reads 0 before any frame time has been seen.
    std::string Text() const;
};

}  // namespace qv
