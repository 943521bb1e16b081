/*
 * Builds the calendar and confirmation panels and wires them to a new DailyReward component. The
 * component is created first so that the click handlers can refer to it, then its references are
 * filled in as the elements are made. Slots and confirmation texts are both appended in day order,
 * because DailyReward picks them by the stored day. Everything that changes later, such as locks,
 * highlights and the countdown, is driven by that component.
 */
#include "game/menus/DailyRewardPanels.h"

#include <string>

#include "game/menus/DailyReward.h"
#include "game/menus/MenuLook.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr Color kSlotColor{0.16f, 0.2f, 0.34f, 1.0f};
constexpr Color kLockShade{0.02f, 0.03f, 0.06f, 0.78f};

// Binds a method without arguments to a click. The component is held through a Ref and looked up
// at click time, so a click does nothing when the Ref yields null.
std::function<void()> Call(DailyReward* reward, void (DailyReward::*method)()) {
    return [target = Ref<DailyReward>(reward), method] {
        if (DailyReward* r = target.Get()) (r->*method)();
    };
}

// A day slot: the label (child 0), the gold highlight mark (child 1, hidden until the day
// is claimed or due) and the lock cover (child 2, shown until the day comes round).
Button* Slot(UiParent parent, int k) {
    // Centres the row on slot 3: x runs from -450 for slot 0 to 450 for slot 6, and a width of 136
    // on a pitch of 150 leaves gaps of 14.
    const float x = (static_cast<float>(k) - 3.0f) * 150.0f;
    Button* slot = UiFactory::Button(parent, "Day_" + std::to_string(k + 1),
                                     UiPlace::At(UiAnchor::Center, {x, 30.0f}, {136.0f, 210.0f}));
    slot->GetComponent<Image>()->color = kSlotColor;
    // Creation order fixes the child indices that DailyReward uses (kHighlightChild and
    // kLockChild), so a new element belongs after the lock, not before it.
    Text* label =
        UiFactory::Text(slot, "Text", UiPlace::Fill(8.0f),
                        "DAY " + std::to_string(k + 1) + "\n\n" +
                            MenuLook::FormatDigitGroups(DailyReward::kCoins[static_cast<std::size_t>(k)]) + "\ncoins",
                        26);
    label->bold = true;
    // The label covers most of the button; with raycasts off, clicks reach the button beneath. The
    // mark and the lock are treated the same way.
    label->raycastTarget = false;
    Image* mark = UiFactory::Image(slot, "Highlight", UiPlace::At(UiAnchor::Bottom, {0.0f, 0.0f}, {136.0f, 16.0f}), {},
                                   MenuLook::kCoin);
    mark->raycastTarget = false;
    mark->gameObject()->SetActive(false);
    Image* lock = UiFactory::Image(slot, "Lock", UiPlace::Fill(), {}, kLockShade);
    lock->raycastTarget = false;
    // Parented to the lock, so it disappears with the cover and leaves the slot's own child
    // indices unchanged.
    Text* locked = UiFactory::Text(lock, "Text", UiPlace::At(UiAnchor::Bottom, {0.0f, 20.0f}, {136.0f, 40.0f}),
                                   "LOCKED", 22, TextAnchor::MiddleCenter, MenuLook::kCoin);
    locked->raycastTarget = false;
    return slot;
}

}  // namespace

DailyReward* DailyRewardPanels::Build(Canvas* canvas, GameObject* owner, GameObject* mainMenu) {
    auto* reward = owner->AddComponent<DailyReward>();
    // Replaces the component's default of 10 seconds with a full day, 86,400 seconds.
    reward->secondsToWait = kSecondsToWait;
    reward->MainMenu = mainMenu;

    Image* box = MenuLook::ModalPanel(canvas, "Daily_Reward_Panel", {1120.0f, 520.0f}, "DAILY REWARD");
    // ModalPanel returns the inner box; its parent is the object to switch, so that the whole
    // modal shows and hides together.
    reward->DailyRewardPanel = box->transform()->parent()->gameObject();
    for (int k = 0; k < DailyReward::kSlots; ++k) {
        Button* slot = Slot(box, k);
        // The handler carries no slot number, since GetReward works out the slot from the stored
        // day.
        slot->onClick += Call(reward, &DailyReward::GetReward);
        reward->rewardButton.emplace_back(slot);
    }
    // The caption is the countdown's child, so both go while a reward is waiting.
    reward->displayText =
        UiFactory::Text(box, "Countdown", UiPlace::At(UiAnchor::BottomLeft, {356.0f, 40.0f}, {300.0f, 70.0f}), "", 32,
                        TextAnchor::MiddleLeft, MenuLook::kCoin);
    UiFactory::Text(reward->displayText.Get(), "Next", UiPlace::At(UiAnchor::Left, {-316.0f, 0.0f}, {300.0f, 70.0f}),
                    "Next reward in", 28, TextAnchor::MiddleRight);
    MenuLook::BackButton(box, "Close", UiPlace::At(UiAnchor::BottomRight, {-40.0f, 36.0f}, {220.0f, 80.0f}),
                         Call(reward, &DailyReward::Close_Calendar), "CLOSE");

    Image* paid = MenuLook::ModalPanel(canvas, "Reward_Panel", {640.0f, 340.0f}, "REWARD RECEIVED");
    GameObject* paidPanel = paid->transform()->parent()->gameObject();
    reward->Reward_Panel = paidPanel;
    // All seven texts share one position and start hidden; GetReward shows the one for the claimed
    // day. The amounts come from the same kCoins table that is paid out, so the text and the
    // payment agree.
    for (int k = 0; k < DailyReward::kSlots; ++k) {
        Text* coins = UiFactory::Text(
            paid, "Reward_" + std::to_string(k + 1), UiPlace::Centered({560.0f, 90.0f}, {0.0f, 20.0f}),
            "+" + MenuLook::FormatDigitGroups(DailyReward::kCoins[static_cast<std::size_t>(k)]) + " COINS", 52,
            TextAnchor::MiddleCenter, MenuLook::kCoin);
        coins->bold = true;
        coins->gameObject()->SetActive(false);
        reward->Rewards.emplace_back(coins->gameObject());
    }
    MenuLook::PrimaryButton(paid, "Ok", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {220.0f, 84.0f}), "OK",
                            [panel = Ref<GameObject>(paidPanel)] {
                                // Closes the confirmation only; the calendar behind it keeps its
                                // state.
                                if (GameObject* p = panel.Get()) p->SetActive(false);
                            });
    // Read in DailyReward::Start, so it has to be set before that runs.
    reward->openOnStart = true;
    return reward;
}

}  // namespace qv
