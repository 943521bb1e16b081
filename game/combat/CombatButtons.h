#pragma once
#include "platform/core/Component.h"

namespace qv {

/// The hero's fight controls: the "counter" control counters, and the "combo" button
/// strikes while `comboStandIn` is set. The power controller takes over "combo" once
/// it exists (it calls CombatScript::OnAttack itself); clear `comboStandIn` then, or
/// each press would strike twice.
class CombatButtons : public Component {
public:
    /// Touch-control names.
    static constexpr const char* kCombo = "combo";
    static constexpr const char* kCounter = "counter";

    bool comboStandIn = true;

    void Update() override;
};

}  // namespace qv
