#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

/// What the rest of the game asks of the menu screens: the coin store pays its own
/// pending video reward once the rewarded-video dispatcher has paid its own. The store
/// publishes itself when it wakes; while no store is live the pointer reads empty and
/// the call is skipped.
namespace qv {

/// The coin store of the menu screens.
class ICoinStore : public Component {
public:
    /// The first store that woke in the open scene; empty while none is live.
    static inline Ref<ICoinStore> instance;

    /// A rewarded video was watched to its end: pays the store's pending reward, if any,
    /// and refreshes the video ladder.
    virtual void GiveReward() = 0;

protected:
    ICoinStore() = default;
};

}  // namespace qv
