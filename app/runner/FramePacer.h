#pragma once

namespace qv {

/// Holds free play to the display's refresh rate when nothing else does: with vsync off
/// or refused, or claimed by a driver whose swaps never wait (a frame rate well above
/// the refresh rate for a whole second gives that away), the window loop would
/// otherwise draw as fast as the machine goes and burn every core for frames the
/// screen never shows. The loop asks, before each frame, how long to sleep.
///
/// Frames are held to a deadline that moves on by one refresh interval a frame, so the
/// rate stays right even though each sleep wakes a little late; a frame that comes
/// more than a whole interval late starts the deadlines afresh instead of rushing the
/// next frames to catch up.
class FramePacer {
public:
    /// Refresh rate assumed when the display does not say.
    static constexpr int kDefaultRefreshHz = 60;
    /// Frames a second above this share of the refresh rate mean vsync is not pacing.
    static constexpr double kUnpacedShare = 1.25;

    /// `refreshHz` <= 0 means unknown (kDefaultRefreshHz).
    void SetRefreshRate(int refreshHz);
    /// Whether the swap interval was set to wait for vsync.
    void SetVsyncClaimed(bool claimed);

    /// Seconds to sleep before the frame that starts at `now` (seconds on a steady clock).
    double WaitBefore(double now);

    double interval() const { return m_interval; }
    /// The pacer holds frames (vsync is off, refused, or seen not to wait).
    bool pacing() const { return !m_vsyncClaimed || m_vsyncIdle; }

private:
    double m_interval = 1.0 / kDefaultRefreshHz;
    bool m_vsyncClaimed = false;
    /// Vsync was claimed, but a second of frames came faster than the display refreshes.
    bool m_vsyncIdle = false;
    double m_deadline = -1.0;
    double m_countStart = -1.0;
    int m_counted = 0;
};

}  // namespace qv
