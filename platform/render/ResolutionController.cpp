/*
 * Turns a setting text and a stream of frame times into a render scale. Parse only interprets the
 * text; Apply puts the result into effect and starts a new window. AddFrame then collects times
 * and, at each full window, lowers the scale, waits out the cooldown or tries one step up. In
 * fixed mode it just returns the scale.
 */
#include "platform/render/ResolutionController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace qv {
namespace {

// The result is a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string ScaleText(float scale) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(scale));
    return text;
}

}  // namespace

ResolutionController::ResolutionController() : ResolutionController(Settings{}) {}

ResolutionController::ResolutionController(const Settings& settings) : m_settings(settings) {
    m_scale = m_settings.maxScale;
    m_window.reserve(static_cast<std::size_t>(std::max(m_settings.windowFrames, 1)));
}

ResolutionController::Choice ResolutionController::Parse(std::string_view text, std::string& problem) const {
    problem.clear();
    text = Trim(text);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // An empty setting means auto and is not reported as a problem.
    if (lower.empty() || lower == "auto") return {};
    float value = 0.0f;
    const auto [end, error] = std::from_chars(lower.data(), lower.data() + lower.size(), value);
    const std::string range = ScaleText(m_settings.minScale) + " to " + ScaleText(m_settings.maxScale);
    // The end check refuses trailing characters, as in "0.75x", and the finite check refuses "inf"
    // and "nan", which from_chars accepts.
    if (error != std::errc() || end != lower.data() + lower.size() || !std::isfinite(value)) {
        problem =
            "render scale '" + std::string(text) + "' is neither 'auto' nor a number from " + range + "; using auto";
        return {};
    }
    const float clamped = Clamp(value);
    if (value < m_settings.minScale || value > m_settings.maxScale) {
        problem = "render scale " + std::string(text) + " is outside " + range + "; using " + ScaleText(clamped);
    }
    return {false, clamped};
}

void ResolutionController::Apply(const Choice& choice) {
    m_automatic = choice.automatic;
    if (!choice.automatic) m_scale = Clamp(choice.scale);
    m_cooldownWindows = 0;
    Restart();
}

void ResolutionController::Restart() { m_window.clear(); }

float ResolutionController::AddFrame(double seconds) {
    ++m_framesSinceChange;
    // Written as a negation so that NaN is refused along with negative times.
    if (!m_automatic || !(seconds >= 0.0)) return m_scale;
    m_window.push_back(seconds);
    if (static_cast<int>(m_window.size()) < std::max(m_settings.windowFrames, 1)) return m_scale;
    const double median = Median();
    m_window.clear();
    const double target = m_settings.targetSeconds;
    float next = m_scale;
    if (median > target * m_settings.lowerMargin) {
        // Straight to the scale predicted to fit (the cost taken to grow with the pixel
        // count), a step at least: far over the target it gets there in one window
        // rather than one step a window.
        const double fits = static_cast<double>(m_scale) * std::sqrt(target * m_settings.fitMargin / median);
        // The small subtraction keeps rounding error from turning an exact number of steps into
        // one more.
        const float onGrid =
            m_settings.maxScale -
            std::ceil((m_settings.maxScale - static_cast<float>(fits)) / m_settings.step - 1e-3f) * m_settings.step;
        next = Clamp(std::min(onGrid, m_scale - m_settings.step));
        // At 4, the next four windows that need no lowering only count down; the fifth may raise
        // the scale.
        m_cooldownWindows = m_settings.raiseCooldownWindows;
    } else if (m_cooldownWindows > 0) {
        --m_cooldownWindows;
    } else {
        const float larger = Clamp(m_scale + m_settings.step);
        const double growth = static_cast<double>(larger) / static_cast<double>(m_scale);
        // From 0.70 to 0.75 the cost is predicted to grow by 1.148, so with a limit of 15 ms the
        // median must be below about 13.07 ms. At the largest scale, larger equals the current
        // scale and nothing changes.
        if (median * growth * growth < target * m_settings.raiseMargin) next = larger;
    }
    if (next != m_scale) {
        m_scale = next;
        m_framesSinceChange = 0;
    }
    return m_scale;
}

float ResolutionController::Clamp(float scale) const {
    // Scales stay on the grid of steps down from the largest one, so repeated steps do not drift.
    const float steps = std::round((m_settings.maxScale - scale) / m_settings.step);
    const float snapped = m_settings.maxScale - steps * m_settings.step;
    // Only a value within 1e-4 of a grid point is snapped. A requested 0.72 is 0.02 away from 0.70
    // and stays as it is.
    const float onGrid = std::fabs(snapped - scale) < 1e-4f ? snapped : scale;
    return std::clamp(onGrid, m_settings.minScale, m_settings.maxScale);
}

// Needs a non-empty window and reorders it, which is harmless because AddFrame clears it next. For
// 12 frames it takes index 6, the upper of the two middle values.
double ResolutionController::Median() {
    const auto middle = m_window.begin() + static_cast<std::ptrdiff_t>(m_window.size() / 2);
    std::nth_element(m_window.begin(), middle, m_window.end());
    return *middle;
}

}  // namespace qv
