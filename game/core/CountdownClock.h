#pragma once
#include <string>

namespace qv {

class Text;

/// The frame step and the display shared by the mission and advert countdowns.
class CountdownClock {
public:
    /// One frame of a countdown whose class flag is `running`: the remaining time
    /// drops by the scaled frame time, and the flag goes off for the whole class
    /// once it reaches 0. `label` (when there is one) shows the time as it stood
    /// before this frame's step, so the frame that crosses 0 still shows what was
    /// left going into it.
    static void Step(float& remaining, bool& running, Text* label);

    /// How `seconds` left reads: "01:05" from a minute up ("010:00" for ten
    /// minutes), a red "07" below a minute. Negative or broken times read as 0.
    static std::string Display(float seconds);
};

}  // namespace qv
