#pragma once

#include "app/runner/fpsDisplay.h"

namespace qv {

struct RenderStats;

/// The F3 panel: frame time, frames per second, draw calls, objects, time scale and scene.
class DebugOverlay {
public:
    void Toggle() { m_visible = !m_visible; }
    bool visible() const { return m_visible; }
    /// Adds the panel to the open ImGui frame; `frameSeconds` is the last real frame time.
    void Draw(double frameSeconds, const RenderStats& stats);

private:
    bool m_visible = false;
    fpsDisplay m_fps;
};

}  // namespace qv
