#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"

namespace qv {

class ToggleGroup;

/// An on/off switch (sound, vibration, a tab). A click flips it. In a group at
/// most one toggle is on; unless the group allows switching off, the one that is
/// on stays on when clicked.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Shown (enabled) while the toggle is on: the check mark.
    Ref<Image> graphic;
    /// The new state, only when it changes.
    Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    /// Flips the state when IsInteractable(); returns whether it did anything.
    bool Click();

    ToggleGroup* group() const { return m_group.Get(); }
    /// Joins `group` (or leaves any group with nullptr); when on, the others of the group go off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void SetFromGroup(bool on, bool notify);

    bool m_isOn = false;
    Ref<ToggleGroup> m_group;
};

}  // namespace qv
