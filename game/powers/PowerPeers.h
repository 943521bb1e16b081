#pragma once
#include <string_view>

#include "game/services/RewardedVideoPeers.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// What the hero's powers ask of the components around them: the close-combat
/// strike behind the "combo" button, and the rewarded videos behind the charge
/// video buttons (IRewardedVideo, shared with the menus). Each is found by type on the
/// hero (or through its static pointer);
/// while one is missing the power skips the call.
namespace qv {

/// The hero's close combat, on the hero.
class ICombatAttack : public Component {
public:
    /// The attack button: dash to a fighter and strike.
    virtual void OnAttack() = 0;

protected:
    ICombatAttack() = default;
};

}  // namespace qv
