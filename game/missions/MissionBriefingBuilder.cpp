/*
 * Adds the briefing component to the hub, fills its text and voice lists, and builds the box it
 * types into on the overlay. The coin targets and the level in the title are read from level
 * set-up during the build, so they must be set before it runs. The buttons hold Refs to the
 * component and overlay and test them at each click.
 */
#include "game/missions/MissionBriefingBuilder.h"

#include <algorithm>
#include <string>

#include "game/assets/Sounds.h"
#include "game/core/levelmanager.h"
#include "game/missions/MissionBriefing.h"
#include "game/missions/MissionTexts.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr Color kBox{0.04f, 0.06f, 0.1f, 0.82f};
constexpr Color kGold{1.0f, 0.85f, 0.3f};
constexpr Color kButtonGrey{0.3f, 0.32f, 0.38f, 0.95f};

}  // namespace

void MissionBriefingBuilder::Build(GameObject* hub, levelmanager* level, Canvas* overlay, bool cityPath) {
    auto* briefing = hub->AddComponent<missions>();
    for (int lvl = 1; lvl <= MissionTexts::kLevelCount; ++lvl) {
        // Level 3 reads targetcoins[2] and so needs at least three entries; a shorter list gives a
        // target of 0 instead of a read past its end.
        const int coins = level->targetcoins.size() >= static_cast<std::size_t>(lvl)
                              ? level->targetcoins[static_cast<std::size_t>(lvl - 1)]
                              : 0;
        briefing->bottomstatements.push_back(MissionTexts::Briefing(lvl, coins));
        // Pushed in the same pass as the text, so entry lvl - 1 of both lists belongs to the same
        // level.
        briefing->bottomstatementsaudio.push_back(Sounds::BriefingVoice(lvl - 1));
    }

    // Under the coin bar, clear of the sticks, the action buttons, the hero and the edge
    // tags of the level's targets down the left and right sides.
    Image* box =
        UiFactory::Image(overlay, "Briefing", UiPlace::At(UiAnchor::Top, {0.0f, -96.0f}, {600.0f, 176.0f}), {}, kBox);
    box->raycastTarget = false;
    // An unset 0 is titled as mission 1 and a 45 as mission 40, the same limits missions::Start
    // puts on its stored level.
    const int shown = std::clamp(level->selectedlevel, 1, MissionTexts::kLevelCount);
    UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::TopLeft, {20.0f, -10.0f}, {440.0f, 36.0f}),
                    "MISSION " + std::to_string(shown) + "  " + MissionTexts::Heading(shown), 26,
                    TextAnchor::MiddleLeft, kGold);
    briefing->missionbottom =
        UiFactory::Text(box, "Text", UiPlace::Stretch({0.0f, 0.0f}, {1.0f, 1.0f}, {20.0f, 12.0f}, {-20.0f, -52.0f}), "",
                        22, TextAnchor::UpperLeft);
    Button* again = UiFactory::Button(box, "Again", UiPlace::At(UiAnchor::TopRight, {-96.0f, -8.0f}, {80.0f, 38.0f}),
                                      "AGAIN", [b = Ref<missions>(briefing)] {
                                          if (missions* m = b.Get()) m->skipstartstatement();
                                      });
    again->GetComponent<Image>()->color = kButtonGrey;
    Button* close = UiFactory::Button(box, "Close", UiPlace::At(UiAnchor::TopRight, {-8.0f, -8.0f}, {80.0f, 38.0f}),
                                      "OK", [b = Ref<missions>(briefing), o = Ref<GameObject>(overlay->gameObject())] {
                                          // Stopping the routine also cancels its wait for the
                                          // timed close, which could otherwise hide the overlay
                                          // after it had been shown again.
                                          if (missions* m = b.Get()) m->StopBriefing();
                                          if (GameObject* panel = o.Get()) panel->SetActive(false);
                                      });
    close->GetComponent<Image>()->color = kButtonGrey;
    // The panel is the whole overlay, so the timed close hides everything on it, not just the box.
    briefing->briefingPanel = overlay->gameObject();

    if (cityPath) level->Invoke(&levelmanager::delaystartup, kStartupDelay);
}

}  // namespace qv
