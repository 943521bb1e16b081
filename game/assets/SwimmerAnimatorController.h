#pragma once
#include <memory>

#include "platform/animation/AnimatorController.h"

namespace qv {

/// The swimming stand-in's animation controller, made in code: treading water
/// ("Swim_Idle") and the crawl ("Swim_Forward"); the path it swims is moved separately.
class SwimmerAnimatorController {
public:
    static const std::shared_ptr<AnimatorController>& Shared();
};

}  // namespace qv
