/*
 * Builds the store as a tree of interface objects and connects it to a StoreUI component, which
 * does the actual work. Three sections lie side by side in a horizontal scroll view, and the tabs
 * and the buttons inside the sections move between them through SelectSection. Clicks reach the
 * component through references that are checked on each press. The panel is wired completely while
 * being built and hidden at the end; the opener shows it and its back button hides it again.
 */
#include "game/menus/StorePanel.h"

#include <string>
#include <string_view>
#include <utility>

#include "game/core/LoadingDelay.h"
#include "game/core/RewardNames.h"
#include "game/menus/CoinBurst.h"
#include "game/menus/MenuLook.h"
#include "game/menus/StoreUI.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

/// Width and height of one section; the scroll view shows one at a time.
constexpr float kSectionWidth = 1240.0f;
constexpr float kSectionHeight = 470.0f;
/// Laid over the tinted background so the tint reads as a hue, not a glare.
constexpr Color kGlaze{0.04f, 0.07f, 0.16f, 0.72f};
constexpr Color kCard{0.1f, 0.14f, 0.27f, 0.95f};

// One step of the video ladder. Only the key is passed on when the button is pressed; amount and
// kind are text to draw, so changing them here changes the label alone.
struct Rung {
    std::string_view key;
    const char* amount;
    const char* kind;
    Color color;
};

// The order matters: it gives the printed step numbers and the order in which the buttons are
// handed to the store. The first four rungs fill the upper row, the rest the lower one.
constexpr Rung kLadder[StorePanel::kLadderSize] = {
    {RewardNames::k500Coins, "500", "COINS", MenuLook::kCoin},
    {RewardNames::k1500Coins, "1,500", "COINS", MenuLook::kCoin},
    {RewardNames::k3000Coins, "3,000", "COINS", MenuLook::kCoin},
    {RewardNames::k5000Coins, "5,000", "COINS", MenuLook::kCoin},
    {RewardNames::k100Diamonds, "100", "DIAMONDS", MenuLook::kDiamond},
    {RewardNames::k1500Diamonds, "1,500", "DIAMONDS", MenuLook::kDiamond},
    {RewardNames::kJoker, "BULWARK", "HERO (IN HIS GARAGE)", Color(0.95f, 0.45f, 0.4f, 1.0f)},
};

// A line of advice for the coins section, with no link to the code that pays the coins, so its
// figures have to be kept in step by hand.
struct Earning {
    const char* title;
    const char* body;
};

// CoinsSection loops over exactly four entries and centres its row for four, so adding or removing
// one means changing that loop and its offsets too.
constexpr Earning kCoinWays[] = {
    {"+1,000", "for every level won in the city"},
    {"+500", "for the bank, club and bomb missions"},
    {"UP TO +15,000", "from the daily reward, day by day"},
    {"+100", "for each gold coin picked up"},
};

// Wraps a store action as a button handler that plays the click first and does nothing once the
// store is gone. The action is a plain function pointer, so the lambdas given to it cannot
// capture; they get the store as their argument instead.
std::function<void()> Call(StoreUI* store, void (*call)(StoreUI&)) {
    return [ref = Ref<StoreUI>(store), call] {
        if (StoreUI* s = ref.Get()) {
            MenuLook::PlayClick(s->GetComponent<AudioSource>());
            call(*s);
        }
    };
}

Text* Label(UiParent parent, std::string name, const UiPlace& place, std::string text, int size, Color color,
            bool bold = true) {
    Text* label =
        UiFactory::Text(parent, std::move(name), place, std::move(text), size, TextAnchor::MiddleCenter, color);
    label->bold = bold;
    // Labels ignore the pointer, so a press on the text reaches the button or scroll view beneath
    // it.
    label->raycastTarget = false;
    return label;
}

// Makes a tab with its own highlight, an image over the whole button that starts switched off.
// Build passes the tab objects to the store but not the highlights, so the child's name and place
// are the way to reach one.
Button* Tab(UiParent row, const char* name, float x, const char* label, std::function<void()> onClick) {
    Button* tab = MenuLook::SecondaryButton(row, name, UiPlace::At(UiAnchor::Center, {x, 0.0f}, {250.0f, 68.0f}), label,
                                            std::move(onClick));
    tab->GetComponent<Image>()->color = Color(0.12f, 0.2f, 0.42f, 1.0f);
    Image* glow = UiFactory::Image(tab, "Highlight", UiPlace::Fill(), {}, MenuLook::kPrimary);
    // The highlight covers the whole tab, so it must not take the presses meant for the button.
    glow->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    // The highlight is the tab's first child, under its label.
    glow->transform()->SetSiblingIndex(0);
    return tab;
}

// Places a section in the wide scroll content by its index: the left edges fall at 0, 1240 and
// 2480, so each section exactly fills the view when scrolled to.
RectTransform* Section(RectTransform* content, const char* name, int index, const char* heading) {
    RectTransform* section =
        UiFactory::Element(content, name,
                           UiPlace::At(UiAnchor::TopLeft, {static_cast<float>(index) * kSectionWidth, 0.0f},
                                       {kSectionWidth, kSectionHeight}));
    Label(section, "Heading", UiPlace::At(UiAnchor::Top, {0.0f, -10.0f}, {900.0f, 56.0f}), heading, 36,
          MenuLook::kLabel);
    return section;
}

void CoinsSection(RectTransform* content, StoreUI* store) {
    RectTransform* section = Section(content, "Coins", 0, "EARN COINS");
    for (int k = 0; k < 4; ++k) {
        // The offsets are -435, -145, 145 and 435. Cards 270 wide on a step of 290 leave gaps of
        // 20, and the row of 1140 fits the section's 1240.
        Image* card = UiFactory::Image(
            section, "Card_" + std::to_string(k),
            UiPlace::At(UiAnchor::Top, {(static_cast<float>(k) - 1.5f) * 290.0f, -90.0f}, {270.0f, 220.0f}), {}, kCard);
        card->raycastTarget = false;
        Image* coin = UiFactory::Image(card, "Coin", UiPlace::At(UiAnchor::Top, {0.0f, -20.0f}, {56.0f, 56.0f}), {},
                                       MenuLook::kCoin);
        coin->raycastTarget = false;
        Label(card, "Amount", UiPlace::At(UiAnchor::Top, {0.0f, -84.0f}, {250.0f, 50.0f}), kCoinWays[k].title, 32,
              MenuLook::kCoin);
        Label(card, "Body", UiPlace::At(UiAnchor::Top, {0.0f, -140.0f}, {240.0f, 70.0f}), kCoinWays[k].body, 22,
              MenuLook::kLabel, false);
    }
    // This button earns nothing by itself; it scrolls to position 1, the same place as the videos
    // tab.
    MenuLook::PrimaryButton(section, "Free_Coins", UiPlace::At(UiAnchor::Bottom, {0.0f, 40.0f}, {420.0f, 86.0f}),
                            "FREE COINS", Call(store, [](StoreUI& s) { s.SelectSection(1.0f); }));
}

void GemsSection(RectTransform* content, StoreUI* store) {
    RectTransform* section = Section(content, "Gems", 1, "DIAMONDS");
    // These repeat the amounts of the ladder's two diamond rungs as text, so a change there must
    // be made here as well.
    const char* amounts[] = {"100", "1,500"};
    for (int k = 0; k < 2; ++k) {
        // Two cards centred on the section land at -180 and 180, which leaves 30 between them.
        Image* card = UiFactory::Image(
            section, "Card_" + std::to_string(k),
            UiPlace::At(UiAnchor::Top, {(static_cast<float>(k) - 0.5f) * 360.0f, -90.0f}, {330.0f, 220.0f}), {}, kCard);
        card->raycastTarget = false;
        Image* gem = UiFactory::Image(card, "Gem", UiPlace::At(UiAnchor::Top, {0.0f, -20.0f}, {56.0f, 56.0f}), {},
                                      MenuLook::kDiamond);
        gem->raycastTarget = false;
        Label(card, "Amount", UiPlace::At(UiAnchor::Top, {0.0f, -84.0f}, {300.0f, 50.0f}),
              std::string(amounts[k]) + " DIAMONDS", 30, MenuLook::kDiamond);
        Label(card, "Body", UiPlace::At(UiAnchor::Top, {0.0f, -140.0f}, {300.0f, 70.0f}), "for a video on the ladder",
              22, MenuLook::kLabel, false);
    }
    MenuLook::PrimaryButton(section, "Watch_Videos", UiPlace::At(UiAnchor::Bottom, {0.0f, 40.0f}, {420.0f, 86.0f}),
                            "WATCH VIDEOS", Call(store, [](StoreUI& s) { s.SelectSection(1.0f); }));
}

// Lays the ladder out in two rows and registers every button with the store. Each rung is built in
// its locked look, and the store gets the buttons in ladder order.
void VideosSection(RectTransform* content, StoreUI* store) {
    RectTransform* section = Section(content, "Videos", 2, "WATCH A VIDEO, OPEN THE NEXT");
    for (int k = 0; k < StorePanel::kLadderSize; ++k) {
        const Rung& rung = kLadder[k];
        const bool top = k < 4;
        // The upper row holds rungs 0 to 3 at -435 to 435. The lower row starts at rung 4 and is
        // centred for three: -290, 0 and 290.
        const float x = top ? (static_cast<float>(k) - 1.5f) * 290.0f : (static_cast<float>(k - 4) - 1.0f) * 290.0f;
        // Buttons are 176 high, so the upper row ends at -256 and the lower one runs from -270 to
        // -446, just inside the section's 470.
        const float y = top ? -80.0f : -270.0f;
        // The handler keeps its own string copy of the key and sends it to the store, which is
        // asked for the video by that key rather than by rung number.
        Button* button = MenuLook::SecondaryButton(section, "Video_" + std::to_string(k),
                                                   UiPlace::At(UiAnchor::Top, {x, y}, {270.0f, 176.0f}), "",
                                                   [ref = Ref<StoreUI>(store), key = std::string(rung.key)] {
                                                       if (StoreUI* s = ref.Get()) {
                                                           MenuLook::PlayClick(s->GetComponent<AudioSource>());
                                                           s->ShowRewarded(key);
                                                       }
                                                   });
        button->GetComponent<Image>()->color = kCard;
        Label(button, "Step", UiPlace::At(UiAnchor::TopLeft, {12.0f, -8.0f}, {60.0f, 36.0f}), std::to_string(k + 1), 26,
              MenuLook::kPrimary);
        Label(button, "Amount", UiPlace::At(UiAnchor::Top, {0.0f, -38.0f}, {250.0f, 54.0f}), rung.amount, 40,
              rung.color);
        Label(button, "Kind", UiPlace::At(UiAnchor::Top, {0.0f, -92.0f}, {256.0f, 32.0f}), rung.kind, 20,
              MenuLook::kLabel);
        Label(button, "Watch", UiPlace::At(UiAnchor::Bottom, {0.0f, 10.0f}, {250.0f, 34.0f}), "WATCH VIDEO", 22,
              MenuLook::kPrimary);
        // A rung opens once the one before it was watched; until then it is locked.
        Image* lock = UiFactory::Image(button, "Lock", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 0.62f));
        // The dark overlay is only the look of the lock and lets the pointer through; what blocks
        // the press is the button being set non-interactable below.
        lock->raycastTarget = false;
        Image* strip = UiFactory::Image(lock, "Strip", UiPlace::At(UiAnchor::Bottom, {0.0f, 8.0f}, {254.0f, 40.0f}), {},
                                        Color(0.05f, 0.05f, 0.08f, 1.0f));
        strip->raycastTarget = false;
        Label(strip, "Padlock", UiPlace::Fill(), "LOCKED", 24, Color(0.85f, 0.85f, 0.9f, 1.0f));
        // This applies to the first rung as well, so opening it is left to whatever works on the
        // list of buttons.
        button->interactable = false;
        store->videoAdsBtns.emplace_back(button);
    }
}

// Builds the screen shown while a video loads: a dark shade with a caption, a progress bar and a
// figure. The bar and the figure are handed to a LoadingDelay component on the shade, so they must
// exist before it is wired, and the whole panel then starts hidden.
GameObject* LoadingPanel(UiParent parent) {
    Image* shade = UiFactory::Image(parent, "Loading_Video", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 0.85f));
    Label(shade, "Caption", UiPlace::Centered({700.0f, 70.0f}, {0.0f, 50.0f}), "Loading the video...", 40,
          MenuLook::kLabel);
    Image* bar =
        UiFactory::Image(shade, "Bar", UiPlace::Centered({600.0f, 24.0f}, {0.0f, -10.0f}), {}, MenuLook::kPrimary);
    // The filled type lets the fill amount decide how much of the bar is drawn; at 0 it starts out
    // empty.
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.0f);
    Text* percent =
        Label(shade, "Percent", UiPlace::Centered({300.0f, 50.0f}, {0.0f, -60.0f}), "0", 30, MenuLook::kLabel, false);
    auto* delay = shade->gameObject()->AddComponent<LoadingDelay>();
    delay->SliderBar = bar;
    delay->loadingText = percent;
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// Prepares 28 coin images stacked on one spot under a hidden parent. The CoinBurst component is
// added after the coins, so it finds them already in place as children.
GameObject* Burst(UiParent parent) {
    RectTransform* burst = UiFactory::Element(parent, "Coin_Particles", UiPlace::Centered({10.0f, 10.0f}));
    for (int k = 0; k < 28; ++k) {
        Image* coin = UiFactory::Image(burst, "Coin", UiPlace::Centered({34.0f, 34.0f}), {}, MenuLook::kCoin);
        coin->raycastTarget = false;
    }
    burst->gameObject()->AddComponent<CoinBurst>();
    burst->gameObject()->SetActive(false);
    return burst->gameObject();
}

}  // namespace

// Creates the panel and returns its store component while the panel is still hidden. The component
// is added first because every handler and section built afterwards needs it.
StoreUI* StorePanel::Build(UiParent canvas, std::function<void()> onClose) {
    // Below the title bar, which keeps showing the balances while the store is open; the
    // sections sit in the middle of what is left, so an upright window shows them centred.
    RectTransform* root =
        UiFactory::Element(canvas, "Store_Panel",
                           UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {0.0f, 0.0f}, {0.0f, -96.0f}));
    GameObject* panel = root->gameObject();
    auto* store = panel->AddComponent<StoreUI>();

    // The store gets this white image as its background, while the fixed dark glaze above it stays
    // out of the store's hands; a colour put on the background therefore shows through muted.
    Image* background = UiFactory::Image(root, "BackGroud", UiPlace::Fill(), {}, Color::White());
    Image* glaze = UiFactory::Image(background, "Glaze", UiPlace::Fill(), {}, kGlaze);
    glaze->raycastTarget = false;
    store->BackGroud = background;

    RectTransform* tabs = UiFactory::Element(root, "Tabs", UiPlace::At(UiAnchor::Top, {0.0f, -18.0f}, {820.0f, 70.0f}));
    // The tab values are scroll positions from 0 to 1. The content is 3720 wide and the view 1240,
    // so 2480 can be scrolled, and 0.5 stops at 1240, where the middle section begins.
    store->coinBtn =
        Tab(tabs, "Coins_Tab", -270.0f, "COINS", Call(store, [](StoreUI& s) { s.SelectSection(0.0f); }))->gameObject();
    store->gemsBtn =
        Tab(tabs, "Gems_Tab", 0.0f, "GEMS", Call(store, [](StoreUI& s) { s.SelectSection(0.5f); }))->gameObject();
    store->videosBtn =
        Tab(tabs, "Videos_Tab", 270.0f, "VIDEOS", Call(store, [](StoreUI& s) { s.SelectSection(1.0f); }))->gameObject();
    MenuLook::BackButton(root, "Back", UiPlace::At(UiAnchor::TopLeft, {20.0f, -18.0f}, {170.0f, 68.0f}),
                         [ref = Ref<GameObject>(panel), onClose = std::move(onClose)] {
                             GameObject* p = ref.Get();
                             // A press on a panel that is gone or already hidden stops here, so
                             // onClose runs once per closing.
                             if (!p || !p->activeSelf()) return;
                             MenuLook::PlayClick(p->GetComponent<AudioSource>());
                             p->SetActive(false);
                             if (onClose) onClose();
                         });

    ScrollRect* slider = UiFactory::ScrollView(
        root, "Shop_Slider", UiPlace::At(UiAnchor::Center, {0.0f, -33.0f}, {kSectionWidth, kSectionHeight}),
        {kSectionWidth * 3.0f, kSectionHeight}, true, false);
    // Dragging and tab presses both move this slider, and the store hears of each change here and
    // can follow it.
    slider->onValueChanged += [ref = Ref<StoreUI>(store)](Vector2) {
        if (StoreUI* s = ref.Get()) s->AdjustScrollPoition();
    };
    store->shopSlider = slider;
    RectTransform* content = slider->content.Get();
    CoinsSection(content, store);
    GemsSection(content, store);
    VideosSection(content, store);

    store->indicator = Label(root, "Indicator", UiPlace::At(UiAnchor::Center, {0.0f, -290.0f}, {700.0f, 32.0f}),
                             "<  swipe for more  >", 22, Color(0.8f, 0.85f, 1.0f, 0.8f), false)
                           ->gameObject();
    // Created after the tabs and sections so that the coins are drawn over them; the loading panel
    // comes last and covers the coins too.
    store->Coin_Particles = Burst(root);
    store->loadingPanel = LoadingPanel(root);
    // The click source belongs on the panel because the handlers look for an AudioSource on the
    // store's own object, which is this one.
    MenuLook::ClickSource(panel);
    panel->SetActive(false);
    return store;
}

// Returns a handler that opens the store. The before step runs first, and runs even if the store
// no longer exists; either part may be absent.
std::function<void()> StorePanel::Opener(StoreUI* store, std::function<void()> before) {
    return [ref = Ref<StoreUI>(store), before = std::move(before)] {
        if (before) before();
        if (StoreUI* s = ref.Get()) s->gameObject()->SetActive(true);
    };
}

Button* StorePanel::OpenButton(UiParent titleBar, StoreUI* store, std::function<void()> before) {
    Button* button =
        MenuLook::PrimaryButton(titleBar, "Store", UiPlace::At(UiAnchor::Right, {-556.0f, 0.0f}, {170.0f, 64.0f}),
                                "STORE", Opener(store, std::move(before)));
    // The caption is looked up by its child name; if no such child exists, the button keeps the
    // size it was built with.
    if (Transform* label = button->transform()->Find("Text")) label->gameObject()->GetComponent<Text>()->fontSize = 28;
    return button;
}

}  // namespace qv
