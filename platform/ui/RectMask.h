#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Clips everything below this element to its rect: children outside it are not
/// drawn and take no pointer events (scroll view viewports).
class RectMask : public Component {};

}  // namespace qv
