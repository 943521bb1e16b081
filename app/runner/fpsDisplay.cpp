#include "app/runner/fpsDisplay.h"

#include <cmath>
#include <cstdio>

namespace qv {

void fpsDisplay::Update(float unscaledFrameSeconds) {
    // A frame time that is not a number would stick in the average for good.
    if (!std::isfinite(unscaledFrameSeconds) || unscaledFrameSeconds < 0.0f) return;
    deltaTime += (unscaledFrameSeconds - deltaTime) * 0.1f;
}

std::string fpsDisplay::Text() const {
    const double ms = static_cast<double>(deltaTime) * 1000.0;
    const double fps = deltaTime > 0.0f ? 1.0 / static_cast<double>(deltaTime) : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", ms, fps);
    return text;
}

}  // namespace qv
