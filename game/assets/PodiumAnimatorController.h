#pragma once
#include <memory>

#include "platform/animation/AnimatorController.h"

namespace qv {

/// The garage podium hero's animation controller, made in code: it stands ("Idle")
/// and, each time the garage shows it off, strikes a pose ("Flying@Escape_F") that
/// settles back into standing. No state moves the hero off its spot.
class PodiumAnimatorController {
public:
    /// One controller shared by every podium hero.
    static const std::shared_ptr<AnimatorController>& Shared();
};

}  // namespace qv
