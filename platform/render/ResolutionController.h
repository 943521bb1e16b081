#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Picks the render scale of the 3D view (the share of the window's width and height
/// the world is drawn at before it is stretched to the window).
///
/// Fixed, it keeps the scale it was given. Automatic, it starts at the largest scale,
/// collects the measured time of each frame and, once a window of frames has passed
/// since the last decision, looks at their median (one hitch does not count):
/// - above the target by more than the lowering margin it steps the scale down, to the
///   scale predicted to fit (cost taken to grow with the pixel count) and at least one
///   step (a frame held by vsync sits right at the target, which is no reason to drop);
/// - it steps up only when the time predicted for the next larger scale (cost grows
///   with the pixel count, the square of the scale) still stays under the target by
///   a margin; after stepping down it waits several windows before it tries to step
///   up again, so the scale settles instead of going back and forth.
class ResolutionController {
public:
    /// Tunables of the automatic mode.
    struct Settings {
        /// seconds of drawing the scale is held to
        double targetSeconds = 1.0 / 60.0;
        float minScale = 0.5f;
        float maxScale = 1.0f;
        /// scale change of one step
        float step = 0.05f;
        /// frames measured after a change before the next decision
        int windowFrames = 12;
        /// share of the target the median must pass before the scale steps down
        double lowerMargin = 1.08;
        /// share of the target the next larger scale must be predicted to stay under
        double raiseMargin = 0.9;
        /// share of the target a step down aims the predicted time at
        double fitMargin = 0.95;
        /// windows to wait after a step down before stepping up again
        int raiseCooldownWindows = 4;
    };

    /// What a render scale setting asks for.
    struct Choice {
        bool automatic = true;
        float scale = 1.0f;
    };

    ResolutionController();
    explicit ResolutionController(const Settings& settings);

    /// Reads a setting: "auto", or a scale from minScale to maxScale ("0.75"). A value out
    /// of range is clamped and anything else means "auto"; both with `problem` set.
    Choice Parse(std::string_view text, std::string& problem) const;
    /// Applies a choice; automatic mode keeps the current scale as its starting point.
    void Apply(const Choice& choice);
    /// Adds one frame's time in seconds; returns the scale for the next frame.
    float AddFrame(double seconds);
    /// Forgets the frames measured so far (after a loading hitch or a pause).
    void Restart();

    float scale() const { return m_scale; }
    bool automatic() const { return m_automatic; }
    /// Frames since the scale last changed.
    int framesSinceChange() const { return m_framesSinceChange; }

private:
    float Clamp(float scale) const;
    double Median();

    Settings m_settings;
    bool m_automatic = true;
    float m_scale = 1.0f;
    std::vector<double> m_window;
    int m_cooldownWindows = 0;
    int m_framesSinceChange = 0;
};

}  // namespace qv
