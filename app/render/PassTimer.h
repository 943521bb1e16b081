#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace qv {

/// Times the renderer's passes when QORVAN_RENDER_PROFILE is set in the environment:
/// each mark waits for the GPU (glFinish) and adds the time since the previous mark to
/// its pass. Waiting changes the figures a little, so it is off unless asked for;
/// switched off, marks cost nothing. Report() gives the mean per frame of every pass.
class PassTimer {
public:
    enum Pass {
        // the frame around the world's drawing, marked by the window driver
        kEvents,
        kSimulation,
        // the world's passes
        kCollect,
        kShadow,
        kClear,
        kOcclusion,
        kCull,
        kOpaque,
        kSky,
        kBlended,
        kStrips,
        kStretch,
        kUi,
        kEndOfFrame,
        // the boundary before the previous frame is presented, and presenting it (the
        // wait for the GPU to finish that frame)
        kPresentWait,
        kPresent,
        kPassCount
    };

    PassTimer();
    bool enabled() const { return m_enabled; }
    /// Starts a frame's timing.
    void BeginFrame();
    /// Ends the time of `pass` here.
    void Mark(Pass pass);
    /// "shadow 3.21 ms, opaque 10.2 ms, ..." over the frames timed so far.
    std::string Report() const;

private:
    using Clock = std::chrono::steady_clock;
    bool m_enabled = false;
    Clock::time_point m_last;
    std::array<double, kPassCount> m_seconds{};
    std::uint64_t m_frames = 0;
};

}  // namespace qv
