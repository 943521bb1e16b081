/*
 * Assembles the side-missions panel from a fixed table of three cards. For each one it creates the
 * entry button, its texts and a separate lock button laid over it, and hands the lock to the menu
 * component in table order. Clicks travel from the buttons into that component, which decides
 * whether a mission starts or a video is requested. The handlers hold references to the menu and
 * the click sound and check the menu each time before calling it.
 */
#include "game/menus/SideMissionsPanel.h"

#include <string>
#include <string_view>

#include "game/core/RewardNames.h"
#include "game/menus/MenuLook.h"
#include "game/menus/Qorvan_Side_Missions_Menu.h"
#include "game/missions/MissionSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

using Entry = void (Qorvan_Side_Missions_Menu::*)();

// One row of the panel. The name becomes the button's object name and, with "_Lock" added, the
// lock's; choose is the menu method behind the card, and reward is the string its lock asks a
// video for.
struct Card {
    const char* name;
    const char* title;
    const char* body;
    Color color;
    Entry choose;
    std::string_view reward;
};

// In the order of the panel's locks (Buttons 0, 1, 2).
const Card kCards[] = {
    {"Bank_Robbery", "BANK ROBBERY", "Robbers are cleaning out the city bank. Take down five of them.",
     Color(0.12f, 0.32f, 0.66f, 1.0f), &Qorvan_Side_Missions_Menu::Bank_Robbery_Mission, RewardNames::kRobbery},
    {"Gangster_Chase", "GANGSTER CHASE", "Bombers have planted a device in the square. Stop five of them.",
     Color(0.66f, 0.24f, 0.1f, 1.0f), &Qorvan_Side_Missions_Menu::Gangster_Chase, RewardNames::kGangster},
    {"Police_Chase", "POLICE CHASE", "A gang has taken over the night club. Beat five of its fighters.",
     Color(0.52f, 0.16f, 0.56f, 1.0f), &Qorvan_Side_Missions_Menu::Police_Chase, RewardNames::kPoliceChase},
};

constexpr Color kLockShade{0.03f, 0.04f, 0.08f, 1.0f};
constexpr Vector2 kCardSize{310.0f, 290.0f};
/// Canvas units of a card's title, which its lock leaves in view.
constexpr float kTitleHeight = 72.0f;
/// Canvas units between card centres.
constexpr float kCardStep = 345.0f;

}  // namespace

GameObject* SideMissionsPanel::Build(Canvas* canvas, AudioSource* click) {
    Image* box = MenuLook::ModalPanel(canvas, "Side_Missions_Panel", {1080.0f, 500.0f}, "SIDE MISSIONS");
    // The shade is the parent of the box. Putting the menu component there ties it to the object
    // that is shown and hidden, rather than to the box inside it.
    GameObject* shade = box->transform()->parent()->gameObject();
    auto* menu = shade->AddComponent<Qorvan_Side_Missions_Menu>();
    const Ref<Qorvan_Side_Missions_Menu> target(menu);
    const Ref<AudioSource> sound(click);

    for (int k = 0; k < 3; ++k) {
        const Card& card = kCards[k];
        // The middle card sits at 0 and its neighbours at -345 and +345. With cards 310 wide that
        // leaves gaps of 35, and the row spans 1000 of the panel's 1080.
        const UiPlace place =
            UiPlace::At(UiAnchor::Top, {(static_cast<float>(k) - 1.0f) * kCardStep, -106.0f}, kCardSize);
        // The method pointer is copied into the handler, so each button keeps its own mission
        // after the loop has moved on.
        Button* entry = MenuLook::SecondaryButton(box, card.name, place, "", [target, sound, choose = card.choose] {
            MenuLook::PlayClick(sound.Get());
            if (Qorvan_Side_Missions_Menu* m = target.Get()) (m->*choose)();
        });
        entry->GetComponent<Image>()->color = card.color;
        Text* title = UiFactory::Text(entry, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -18.0f}, {290.0f, 50.0f}),
                                      card.title, 30);
        title->bold = true;
        UiFactory::Text(entry, "Body", UiPlace::At(UiAnchor::Top, {0.0f, -80.0f}, {270.0f, 120.0f}), card.body, 22,
                        TextAnchor::UpperCenter);
        // The figure comes from the mission reward constant, so the card's text follows if that
        // constant changes.
        Text* coins = UiFactory::Text(entry, "Reward", UiPlace::At(UiAnchor::Bottom, {0.0f, 20.0f}, {270.0f, 50.0f}),
                                      "+" + MenuLook::FormatDigitGroups(MissionSupport::kQuotaReward) + " COINS", 30,
                                      TextAnchor::MiddleCenter, MenuLook::kCoin);
        coins->bold = true;

        // A sibling over the card below its title, not a child, so that the card is out
        // of reach (pointer and keyboard alike) while its lock is up.
        const UiPlace lockPlace = UiPlace::At(UiAnchor::Top, place.anchoredPosition - Vector2(0.0f, kTitleHeight),
                                              kCardSize - Vector2(0.0f, kTitleHeight));
        // The lock starts 72 units lower than the card and is 72 shorter: its top is at -106 - 72
        // = -178 and its height is 290 - 72 = 218. Both therefore end at -396, and only the title
        // strip stays uncovered.
        Button* lock = UiFactory::Button(box, std::string(card.name) + "_Lock", lockPlace, "",
                                         [target, sound, reward = card.reward] {
                                             MenuLook::PlayClick(sound.Get());
                                             if (Qorvan_Side_Missions_Menu* m = target.Get()) m->Watch_Video(reward);
                                         });
        lock->GetComponent<Image>()->color = kLockShade;
        MenuLook::Padlock(lock, 130.0f, {0.0f, 30.0f});
        UiFactory::Text(lock, "Caption", UiPlace::At(UiAnchor::Bottom, {0.0f, 16.0f}, {290.0f, 70.0f}),
                        "WATCH A VIDEO\nTO UNLOCK", 24, TextAnchor::MiddleCenter, MenuLook::kLabel)
            ->bold = true;
        // The position in this list is the lock's index in the menu component, so the order of the
        // table must stay bank, gangster, police.
        menu->Buttons.emplace_back(lock->gameObject());
    }

    MenuLook::BackButton(box, "Close", UiPlace::At(UiAnchor::Bottom, {0.0f, 22.0f}, {240.0f, 70.0f}),
                         [sound, panel = Ref<GameObject>(shade)] {
                             MenuLook::PlayClick(sound.Get());
                             // Closing only hides the shade. The menu component and its locks live
                             // on, so a lock opened earlier is still open when the panel is shown
                             // again.
                             if (GameObject* p = panel.Get()) p->SetActive(false);
                         });
    return shade;
}

}  // namespace qv
