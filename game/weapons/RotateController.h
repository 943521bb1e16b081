#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"

namespace qv {

/// Drag to turn: while the pointer is held, the object turns about the world's
/// vertical axis by one degree per pixel the pointer moves sideways (a showroom
/// turntable, a gun on display).
class RotateController : public Component {
public:
    /// Pointer position at the last frame of the drag (zero when not dragging).
    Vector2 startPos{};

    void Update() override;
};

}  // namespace qv
