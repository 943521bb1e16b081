#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

/// How the player's controls are laid out: buttons pressed once (`simple`) or the
/// full touch set with its airborne and landing button sets (`touch`).
enum ControlMode { simple = 1, touch = 2 };

/// The vehicle-entry controller as far as the hero needs it: the control mode and
/// whether the player is driving. Stand-in until cars can be boarded; the hero reads
/// it through `manager` and never drives yet.
class GameControl : public Component {
public:
    static inline Ref<GameControl> manager;

    ControlMode controlMode = touch;

    /// The player sits in a car; always false until vehicles can be boarded.
    static constexpr bool driving = false;

    void Awake() override { manager = this; }
};

}  // namespace qv
