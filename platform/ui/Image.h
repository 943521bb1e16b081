#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace qv {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A sprite (or plain colour) filling its RectTransform. Filled images show only
/// `fillAmount` of themselves: health bars, cooldown dials.
class Image : public Component {
public:
    /// Sprite name; empty draws a plain rect in `color`.
    std::string sprite;
    Color color = Color::White();
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top.
    /// Radial: 0 starts at the bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    /// Radial fills turn clockwise.
    bool fillClockwise = true;
    /// Takes pointer events (and blocks them from what lies below).
    bool raycastTarget = true;
    /// Keeps the sprite's proportions inside the rect.
    bool preserveAspect = false;

    /// 0..1 of the image shown when filled.
    float fillAmount() const { return m_fillAmount; }
    /// Clamped to 0..1; a value that is not a number is refused and logged.
    void SetFillAmount(float amount);

private:
    float m_fillAmount = 1.0f;
};

}  // namespace qv
