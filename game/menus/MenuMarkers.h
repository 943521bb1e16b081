#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Marks the object of a menu scene that stands for the player; no behaviour.
class uiplayer : public Component {};

/// Marks a menu scene's UI tool object; no behaviour.
class uGUITools : public Component {};

}  // namespace qv
