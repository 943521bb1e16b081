/*
 * Creates the objects that carry the advert components and wires them to the panels, labels and
 * bars they use. The placements ask for their advert when their object is enabled, so the parent
 * an object hangs under decides when that happens. Gameplay fills one canvas for the city and
 * hangs further placements on the result panels, while the other entry points serve single screens
 * or panels. Gameplay and Menu both give their rewarded videos a panel from VideoLoadingPanel.
 */
#include "game/services/AdsBuilder.h"

#include "game/core/LoadingDelay.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/TimeControllerAd.h"
#include "game/services/AdPlacements.h"
#include "game/services/RewardedVideoAdz.h"
#include "game/services/ShowGamePlayAd.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

/// Between the HUD (5) and the pause and result panels (10).
constexpr int kAdCanvasOrder = 8;
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Color kBox{0.1f, 0.13f, 0.2f, 0.95f};
constexpr Color kBar{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Color kTrack{0.2f, 0.22f, 0.3f, 1.0f};
constexpr Color kButton{0.15f, 0.45f, 0.85f, 0.95f};

// Creates a child of the panel and lets the callback put the component on it. As a child it is
// enabled and disabled with the panel, which is what triggers the placement. A null panel is
// skipped.
void AddPlacement(GameObject* panel, const char* name, auto add) {
    if (!panel) return;
    add(GameObject::Create(name, panel->transform()));
}

// The break's panel: its one button shows the interstitial, brings the flight controls
// back and closes the panel.
GameObject* BreakPanel(Canvas* canvas, ShowGamePlayAd* ad) {
    Image* shade = UiFactory::Image(canvas, "Ad_Panel", UiPlace::Fill(), {}, kShade);
    Image* box = UiFactory::Image(shade, "Box", UiPlace::Centered({640.0f, 300.0f}), {}, kBox);
    UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -40.0f}, {600.0f, 70.0f}), "Advert break", 48);
    UiFactory::Text(box, "Body", UiPlace::At(UiAnchor::Top, {0.0f, -110.0f}, {600.0f, 50.0f}),
                    "A short advert, then back to the city.", 26);
    // The handler holds Refs and tests each one on the press, so the panel still closes when the
    // advert component is gone. The advert is asked for before the controls return and the panel
    // closes.
    Button* go =
        UiFactory::Button(box, "Continue", UiPlace::At(UiAnchor::Bottom, {0.0f, 36.0f}, {260.0f, 84.0f}), "CONTINUE",
                          [link = Ref<ShowGamePlayAd>(ad), panel = Ref<GameObject>(shade->gameObject())] {
                              if (ShowGamePlayAd* a = link.Get()) {
                                  a->Show_Inter();
                                  a->Control_True();
                              }
                              if (GameObject* p = panel.Get()) p->SetActive(false);
                          });
    go->GetComponent<Image>()->color = kButton;
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

}  // namespace

GameObject* AdsBuilder::VideoLoadingPanel(UiParent parent) {
    Image* shade = UiFactory::Image(parent, "Loading_Video", UiPlace::Fill(), {}, kShade);
    UiFactory::Text(shade, "Caption", UiPlace::Centered({700.0f, 70.0f}, {0.0f, 50.0f}), "Loading the video...", 40);
    // The track has the same place and size as the bar and is created first, so the bar draws over
    // it and the track shows only where the bar is not yet filled.
    UiFactory::Image(shade, "Track", UiPlace::Centered({600.0f, 24.0f}, {0.0f, -10.0f}), {}, kTrack)->raycastTarget =
        false;
    Image* bar = UiFactory::Image(shade, "Bar", UiPlace::Centered({600.0f, 24.0f}, {0.0f, -10.0f}), {}, kBar);
    // Only the filled part of the image is drawn: 0 shows nothing, and 0.5 shows half of the 600
    // wide bar.
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.0f);
    Text* percent = UiFactory::Text(shade, "Percent", UiPlace::Centered({300.0f, 50.0f}, {0.0f, -60.0f}), "0", 30);
    auto* delay = shade->gameObject()->AddComponent<LoadingDelay>();
    delay->SliderBar = bar;
    delay->loadingText = percent;
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// A null game still gets the banner, the break and the rewarded videos; it only leaves
// Flying_Control empty and skips the result panels.
void AdsBuilder::Gameplay(Qorvan_GameManager* game) {
    Canvas* canvas = UiFactory::Canvas("Ad_Canvas", kAdCanvasOrder);
    GameObject::Create("Banner", canvas->transform())->AddComponent<BannerAdz>();

    // The advert break: the countdown and its owner on one object, the on-screen
    // countdown and the panel beside them.
    Text* label = UiFactory::Text(canvas, "Ad_Timer", UiPlace::At(UiAnchor::Top, {0.0f, -250.0f}, {420.0f, 56.0f}), "",
                                  34, TextAnchor::MiddleCenter, Color(1.0f, 0.9f, 0.5f));
    UiFactory::Text(label, "Caption", UiPlace::At(UiAnchor::Top, {0.0f, 40.0f}, {420.0f, 40.0f}), "Advert break in",
                    26);
    // The caption is a child of the label, so switching this one object shows or hides both.
    label->gameObject()->SetActive(false);
    GameObject* breakHolder = GameObject::Create("GamePlay_Ad", canvas->transform());
    auto* countdown = breakHolder->AddComponent<TimeControllerAd>();
    countdown->timeTM = label;
    countdown->timeToCompleteLevel = kFirstBreakAfter;
    auto* ad = breakHolder->AddComponent<ShowGamePlayAd>();
    ad->Timer_ = label->gameObject();
    // The component must exist before its panel, because the panel's button captures it.
    ad->Ad_Panel = BreakPanel(canvas, ad);
    // FlyCanvas is read once, here, so it must already be set on the controller.
    ad->Flying_Control = game ? game->FlyCanvas.Get() : nullptr;

    auto* videos = GameObject::Create("Rewarded_Videos", canvas->transform())->AddComponent<RewardedVideoAdz>();
    // Built after the countdown label and the break panel, so it is drawn over both when it shows.
    videos->loadingPanel = VideoLoadingPanel(canvas);

    if (!game) return;
    // No medium rectangle on the pause panel: in its corner it would cover RESUME.
    for (GameObject* result : {game->successpanel.Get(), game->failpanel.Get()}) {
        // The placement wakes with its result panel, so the interstitial is asked for when the
        // level's result appears. Either panel may be null without affecting the other.
        AddPlacement(result, "Interstitial", [](GameObject* o) { o->AddComponent<Show_Admob_InterstitialAd>(); });
    }
}

// The holder stands outside the canvas, so hiding the canvas does not disable the banner
// placement; only the loading panel belongs to the canvas.
void AdsBuilder::Menu(UiParent canvas) {
    GameObject* holder = GameObject::Create("Adverts");
    holder->AddComponent<BannerAdz>();
    holder->AddComponent<RewardedVideoAdz>()->loadingPanel = VideoLoadingPanel(canvas);
}

void AdsBuilder::Banner() { GameObject::Create("Adverts")->AddComponent<BannerAdz>(); }

void AdsBuilder::MediumRectangleOn(GameObject* panel) {
    AddPlacement(panel, "Medium_Rectangle", [](GameObject* o) { o->AddComponent<ShowMediumRectangle>(); });
}

}  // namespace qv
