#pragma once
#include <functional>

#include "platform/ui/UiFactory.h"

namespace qv {

class StoreUI;

/// The coin store as every menu screen adds it: a hidden panel under the screen's title
/// bar (so the balances stay in view) with the three tabs, the sideways scroll view of
/// the coins, gems and videos sections, the video ladder, the loading panel and the
/// coin burst, run by StoreUI on the panel's root ("Store_Panel").
class StorePanel {
public:
    /// Rungs of the video ladder, in order.
    static constexpr int kLadderSize = 7;

    /// Adds the store, hidden, as the last child of `canvas`; `onClose` runs after the
    /// store's BACK (also Escape, pad B) has hidden it.
    static StoreUI* Build(UiParent canvas, std::function<void()> onClose = {});
    /// Runs `before`, then shows the store.
    static std::function<void()> Opener(StoreUI* store, std::function<void()> before = {});
    /// The STORE button of a screen's title bar, left of the balances.
    static Button* OpenButton(UiParent titleBar, StoreUI* store, std::function<void()> before = {});
};

}  // namespace qv
