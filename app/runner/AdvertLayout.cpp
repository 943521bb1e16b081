/*
 * Computes advert rectangles from the screen size and the view's settings alone, without stored
 * state, so equal inputs give equal rectangles. Banner and rectangle views are scaled by the
 * shorter side, cut to the screen and then aligned by Place; the card takes its proportions from
 * the screen, and the close button hangs on that card.
 */
#include "app/runner/AdvertLayout.h"

#include <algorithm>

namespace qv {
namespace {

constexpr float kReferenceSide = 720.0f;
constexpr float kBannerWidth = 320.0f;
constexpr float kBannerHeight = 50.0f;
constexpr float kMRecWidth = 300.0f;
constexpr float kMRecHeight = 250.0f;
constexpr float kCloseSide = 56.0f;

Rect Place(AdViewPosition position, float w, float h, float width, float height) {
    // Both axes start centred and each switch moves one of them, so TopCenter changes only y.
    float x = (width - w) * 0.5f;
    float y = (height - h) * 0.5f;
    switch (position) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::CenterLeft:
        case AdViewPosition::BottomLeft: x = 0.0f; break;
        case AdViewPosition::TopRight:
        case AdViewPosition::CenterRight:
        case AdViewPosition::BottomRight: x = width - w; break;
        default: break;
    }
    switch (position) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::TopCenter:
        case AdViewPosition::TopRight: y = 0.0f; break;
        case AdViewPosition::BottomLeft:
        case AdViewPosition::BottomCenter:
        case AdViewPosition::BottomRight: y = height - h; break;
        default: break;
    }
    return {x, y, w, h};
}

}  // namespace

float AdvertLayout::Scale(float width, float height) {
    // Turning the screen keeps the scale: 1280 x 720 and 720 x 1280 both give 1. Below 180 pixels
    // the floor of 0.25 holds.
    return std::max(0.25f, std::min(width, height) / kReferenceSide);
}

Rect AdvertLayout::View(const AdViewState& view, float width, float height) {
    const float s = Scale(width, height);
    if (view.format == AdFormat::MRec) {
        return Place(view.position, std::min(width, kMRecWidth * s), std::min(height, kMRecHeight * s), width, height);
    }
    const float w = view.adaptive ? width : std::min(width, kBannerWidth * s);
    return Place(view.position, w, std::min(height, kBannerHeight * s), width, height);
}

Rect AdvertLayout::Card(float width, float height) {
    // 1280 x 720 gives a card of 1080 x 604.8, and 720 x 1280 one of 648 x 486.
    const float w = std::min(width * 0.9f, height * 1.5f);
    const float h = std::min(height * 0.84f, w * 0.75f);
    return {(width - w) * 0.5f, (height - h) * 0.5f, w, h};
}

Rect AdvertLayout::CloseButton(float width, float height) {
    const Rect card = Card(width, height);
    const float side = kCloseSide * Scale(width, height);
    return {card.xMax() - side - side * 0.25f, card.y + side * 0.25f, side, side};
}

}  // namespace qv
