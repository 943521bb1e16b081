#pragma once

namespace qv {

/// Draws the notices for the player (see Notices) near the top of the window, centred,
/// each for the few seconds it shows.
struct NoticeOverlay {
    /// Adds them to the open ImGui frame of a `width` x `height` window.
    static void Draw(int width, int height);
};

}  // namespace qv
