#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Clicks the Button on its object when the button's named control goes down (a key
/// or pad button bound to it), so a player at a keyboard can use a button that is not
/// held like the action buttons (BOARD, LEAVE). Only while the button is shown: a
/// hidden object gets no Update.
class ControlClick : public Component {
public:
    void Update() override;
};

}  // namespace qv
