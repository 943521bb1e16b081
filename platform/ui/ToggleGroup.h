#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace qv {

class Toggle;

/// Keeps at most one of its toggles on (tabs, quality presets). Toggles join with Toggle::SetGroup.
class ToggleGroup : public Component {
public:
    /// The toggle that is on may be switched off, leaving none on.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    /// The first toggle that is on, or null.
    Toggle* ActiveToggle() const;
    /// Live members in the order they joined.
    std::vector<Toggle*> Toggles() const;

private:
    friend class Toggle;
    void Add(Toggle* toggle);
    void Remove(const Toggle* toggle);
    /// Turns every member but `on` off.
    void TurnOthersOff(const Toggle* on, bool notify);
    bool AnyOtherOn(const Toggle* except) const;

    std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace qv
