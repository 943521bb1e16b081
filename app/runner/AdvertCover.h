#pragma once

namespace qv {

/// A full-screen advert stands in front of the game as another app would on a phone:
/// while one shows, the frame drivers do not tick the game (its time stops, input does
/// not reach it, nothing moves under the advert) and only the advert's countdown runs.
/// Its events reach the game on the first frame after it closes.
struct AdvertCover {
    /// True when an advert covers the game: the advert has been moved on by
    /// `realSeconds` and the game must not be ticked this frame.
    static bool Step(double realSeconds);
};

}  // namespace qv
