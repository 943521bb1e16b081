#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace qv {

/// An arrowhead filling its RectTransform, turned about the rect's middle: `angle`
/// degrees clockwise on screen from pointing straight up (90 points right).
class UiArrow : public Component {
public:
    Color color = Color::White();
    float angle = 0.0f;
};

}  // namespace qv
