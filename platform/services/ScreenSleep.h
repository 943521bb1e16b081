#pragma once

namespace qv {

/// What the game asks of the device's screen: whether it may dim and sleep while the
/// game runs. The desktop program applies it to the display's screen saver.
class ScreenSleep {
public:
    static void SetNeverSleep(bool neverSleep);
    static bool neverSleep();
    /// Sleep allowed again (a fresh run).
    static void Reset();
};

}  // namespace qv
