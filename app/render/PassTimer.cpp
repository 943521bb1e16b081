/*
 * Adds up wall-clock seconds per pass between calls: BeginFrame sets the start, each Mark books
 * the time since the last call to its pass and restarts the clock, and Report divides the sums by
 * the frames begun. BeginFrame must come before a frame's first Mark, or that pass is charged the
 * gap since the previous frame.
 */
#include "app/render/PassTimer.h"

#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace qv {
namespace {

constexpr const char* kPassNames[] = {
    "events", "simulation", "collect", "shadow",  "clear", "occlusion",    "cull",           "opaque",
    "sky",    "blended",    "strips",  "stretch", "ui",    "end of frame", "before present", "present"};
// The assert checks the count only; names must also follow the enum's order, since Report pairs
// them by index.
static_assert(std::size(kPassNames) == PassTimer::kPassCount);

}  // namespace

PassTimer::PassTimer() {
    const char* flag = std::getenv("QORVAN_RENDER_PROFILE");
    m_enabled = flag && *flag && std::string(flag) != "0";
}

void PassTimer::BeginFrame() {
    if (!m_enabled) return;
    glFinish();
    m_last = Clock::now();
    ++m_frames;
}

void PassTimer::Mark(Pass pass) {
    if (!m_enabled) return;
    glFinish();
    const Clock::time_point now = Clock::now();
    m_seconds[static_cast<std::size_t>(pass)] += std::chrono::duration<double>(now - m_last).count();
    m_last = now;
}

std::string PassTimer::Report() const {
    std::string text;
    if (m_frames == 0) return text;
    for (std::size_t i = 0; i < m_seconds.size(); ++i) {
        char part[48];
        std::snprintf(part, sizeof part, "%s%s %.2f ms", text.empty() ? "" : ", ", kPassNames[i],
                      1000.0 * m_seconds[i] / static_cast<double>(m_frames));
        text += part;
    }
    return text;
}

}  // namespace qv
