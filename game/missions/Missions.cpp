/*
 * Builds the city missions' objects and screens in code and wires them together. Each mission
 * hangs on one marker under the hub's Mission_triggers; when that marker is missing, its builder
 * returns null and the others still run. Quota missions share one template, while timed missions
 * share the owner that pairs a manager with its countdown. Panels, readouts and fight areas are
 * left hidden for the triggers and managers to use. Button and gang callbacks capture raw manager
 * pointers, so a manager must live as long as the buttons and gangs that call it.
 */
#include "game/missions/Missions.h"

#include <functional>
#include <string>

#include "game/assets/PropBuilder.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/TimeController.h"
#include "game/missions/MissionGang.h"
#include "game/missions/MissionSupport.h"
#include "game/missions/QuotaMissions.h"
#include "game/missions/Side_Missions.h"
#include "game/missions/StoryTriggers.h"
#include "game/missions/TimedMissions.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr Color kPanelBox{0.08f, 0.1f, 0.16f, 0.94f};
constexpr Color kStartGreen{0.15f, 0.65f, 0.3f, 0.95f};
constexpr Color kSkipGrey{0.35f, 0.36f, 0.4f, 0.95f};
constexpr Color kGold{1.0f, 0.85f, 0.3f};
/// metres from a quota mission's marker to the middle of its fight
constexpr float kAreaAhead = 16.0f;
/// metres from the start point to the middle of the fight
constexpr float kStartBack = 8.0f;
// Keep this below kStartBack: with 8 against 5, the start point lies 3 metres outside the gang's
// ring.
constexpr float kGangRadius = 5.0f;

Button* PanelButton(GameObject* panel, const std::string& name, Vector2 at, const std::string& label, Color color,
                    std::function<void()> onClick) {
    Button* button =
        UiFactory::Button(panel, name, UiPlace::At(UiAnchor::Bottom, at, {220.0f, 76.0f}), label, std::move(onClick));
    if (auto* image = button->GetComponent<Image>()) image->color = color;
    return button;
}

/// The briefing: title, what to do, START and SKIP. Hidden until the marker shows it.
GameObject* Briefing(Canvas* canvas, const std::string& name, const std::string& title, const std::string& body,
                     std::function<void()> start, std::function<void()> skip) {
    Image* box = UiFactory::Image(canvas, name, UiPlace::Centered({780.0f, 440.0f}), {}, kPanelBox);
    UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -24.0f}, {720.0f, 64.0f}), title, 44,
                    TextAnchor::MiddleCenter, kGold);
    UiFactory::Text(box, "Body", UiPlace::At(UiAnchor::Top, {0.0f, -100.0f}, {700.0f, 200.0f}), body, 28);
    // Buttons are 220 wide, so centres at -130 and 130 leave a gap of 40 between START and SKIP.
    PanelButton(box->gameObject(), "Start", {-130.0f, 30.0f}, "START", kStartGreen, std::move(start));
    PanelButton(box->gameObject(), "Skip", {130.0f, 30.0f}, "SKIP", kSkipGrey, std::move(skip));
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

// The parts of a reward panel that its builder hands on to a manager. total stays null when the
// panel was built without a count label, so test it before writing to it.
struct RewardUi {
    GameObject* panel = nullptr;
    Text* total = nullptr;
    Text* coins = nullptr;
};

/// The reward panel: a title, the count (when `countLabel` is given), the coins and NEXT.
RewardUi RewardPanel(Canvas* canvas, const std::string& name, const std::string& title, const char* countLabel,
                     const std::string& coins, std::function<void()> next) {
    RewardUi ui;
    Image* box = UiFactory::Image(canvas, name, UiPlace::Centered({640.0f, 400.0f}), {}, kPanelBox);
    UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -24.0f}, {600.0f, 64.0f}), title, 44,
                    TextAnchor::MiddleCenter, kGold);
    // Quota missions pass no label, which leaves this row out and total null. Timed missions pass
    // one and give both number texts to their managers.
    if (countLabel) {
        UiFactory::Text(box, "Count_Label", UiPlace::At(UiAnchor::Top, {-120.0f, -110.0f}, {300.0f, 56.0f}), countLabel,
                        32, TextAnchor::MiddleRight);
        ui.total = UiFactory::Text(box, "Count", UiPlace::At(UiAnchor::Top, {150.0f, -110.0f}, {200.0f, 56.0f}), "0",
                                   36, TextAnchor::MiddleLeft);
    }
    UiFactory::Text(box, "Coins_Label", UiPlace::At(UiAnchor::Top, {-120.0f, -180.0f}, {300.0f, 56.0f}), "Coins", 32,
                    TextAnchor::MiddleRight);
    ui.coins = UiFactory::Text(box, "Coins", UiPlace::At(UiAnchor::Top, {150.0f, -180.0f}, {200.0f, 56.0f}), coins, 36,
                               TextAnchor::MiddleLeft, kGold);
    PanelButton(box->gameObject(), "Next", {0.0f, 30.0f}, "NEXT", kStartGreen, std::move(next));
    box->gameObject()->SetActive(false);
    ui.panel = box->gameObject();
    return ui;
}

/// A small box at the top of the screen with a label and a number; hidden.
GameObject* Readout(Canvas* canvas, const std::string& name, Vector2 at, const std::string& label, Text*& value) {
    Image* box =
        UiFactory::Image(canvas, name, UiPlace::At(UiAnchor::Top, at, {240.0f, 70.0f}), {}, Color(0, 0, 0, 0.6f));
    UiFactory::Text(box, "Label", UiPlace::At(UiAnchor::Left, {12.0f, 0.0f}, {120.0f, 60.0f}), label, 24,
                    TextAnchor::MiddleLeft);
    // The number's Text goes back through the caller's pointer and the box as the result, because
    // the caller needs both: the box to show or hide, the Text to write to.
    value = UiFactory::Text(box, "Value", UiPlace::At(UiAnchor::Right, {-12.0f, 0.0f}, {110.0f, 60.0f}), "0", 34,
                            TextAnchor::MiddleRight, kGold);
    box->gameObject()->SetActive(false);
    return box->gameObject();
}

/// Makes marker `index` a trigger volume the hero can walk into; null when there is no such marker.
GameObject* Marker(Qorvan_GameManager* game, int index) {
    GameObject* markers = game->Mission_triggers.Get();
    // Only a missing container or an index past its last child is caught here, so index must be 0
    // or more.
    if (!markers || index >= markers->childCount()) {
        Log::Warning("mission marker " + std::to_string(index) +
                     " is missing under Mission_triggers; its mission is left out");
        return nullptr;
    }
    // The marker stays a child of Mission_triggers, so MissionSupport::ShowTriggers hides its
    // volume along with all the others.
    GameObject* marker = markers->GetChild(index);
    auto* zone = marker->AddComponent<BoxCollider>();
    // With a height of 4 and its centre 2 up, the volume reaches from the marker's base to 4 above
    // it, and 2 out to each side.
    zone->SetSize({4.0f, 4.0f, 4.0f});
    zone->SetCenter({0.0f, 2.0f, 0.0f});
    zone->SetIsTrigger(true);
    return marker;
}

/// A prop of the mission's colour beside its marker, shown while the briefing is up.
GameObject* Demo(GameObject* marker, const std::string& name, Color color) {
    // Made without a parent, so hiding the marker or its container does not hide the demo; it has
    // to be switched off by itself.
    GameObject* demo = GameObject::Create(name);
    demo->transform()->SetPosition(marker->transform()->position() + Vector3(3.0f, 0.0f, 0.0f));
    // A box 1.2 high with its centre at 0.6 rests its underside at the marker's height.
    PropBuilder::Part(demo->transform(), "Crate", PrimitiveType::Box, {0.0f, 0.6f, 0.0f}, {1.2f, 1.2f, 1.2f},
                      PropBuilder::Lit(color));
    PropBuilder::Part(demo->transform(), "Light", PrimitiveType::Sphere, {0.0f, 1.5f, 0.0f}, {0.4f, 0.4f, 0.4f},
                      PropBuilder::Glow(color));
    demo->SetActive(false);
    return demo;
}

// The words and colour that set one quota mission apart. key starts the names of the objects and
// panels built for it, so it must differ between missions to keep those names apart.
struct QuotaText {
    const char* key;
    const char* title;
    const char* body;
    Color color;
};

// The managers name some matching fields differently, so the caller passes pointers to members:
// image receives the briefing panel and gangField the fight's group. The fields used by name in
// the body must exist in each Manager and Trigger the template is used with, including
// Bomb_Blast_Demo and Bomb_Blast_Image on triggers of other missions.
template <class Manager, class Trigger>
Manager* BuildQuota(Qorvan_GameManager* game, Canvas* canvas, GameObject* hint, int index, const QuotaText& text,
                    Ref<GameObject> Manager::*image, Ref<GameObject> Manager::*gangField) {
    // Checked before anything is created, so a mission that is left out leaves no stray objects or
    // panels behind.
    GameObject* marker = Marker(game, index);
    if (!marker) return nullptr;
    const std::string key = text.key;
    GameObject* owner = GameObject::Create(key + "_manager");
    auto* manager = owner->AddComponent<Manager>();

    GameObject* area = GameObject::Create(key + "_Mission");
    // A marker at z = 10 puts the middle of the fight at 26 and the start point at 18, while the
    // gang's ring covers 21 to 31. The hero therefore starts between the marker and the gang.
    const Vector3 middle = marker->transform()->position() + Vector3(0.0f, 0.0f, kAreaAhead);
    area->transform()->SetPosition(middle);
    GameObject* start = GameObject::Create("Start_Point", area->transform());
    start->transform()->SetLocalPosition({0.0f, 0.0f, -kStartBack});
    auto* gang = area->AddComponent<MissionGang>();
    gang->gangName = key + "_Gang";
    gang->count = Missions::kQuotaGangSize;
    gang->radius = kGangRadius;
    gang->wakeWithArea = true;
    // Runs again for each rebuilt gang, so the manager's field moves to the new group instead of
    // keeping the beaten one.
    gang->onBuilt = [manager, gangField](GameObject* group, const std::vector<GameObject*>&) {
        manager->*gangField = group;
    };
    // The name, size and callback have to be set before this first build, since it is what gives
    // the manager its group. The area is hidden only afterwards; showing it later wakes the gang
    // through wakeWithArea.
    gang->Refresh();
    area->SetActive(false);

    // Has no parent, so it is shown and hidden separately from the fight area whose middle it
    // marks.
    GameObject* destination =
        PropBuilder::Part(nullptr, key + "_Destination", PrimitiveType::Cylinder, middle + Vector3(0.0f, 4.0f, 0.0f),
                          {0.4f, 4.0f, 0.4f}, PropBuilder::Glow(text.color));
    destination->SetActive(false);

    GameObject* demo = Demo(marker, key + "_Demo", text.color);
    GameObject* briefing = Briefing(
        canvas, key + "_Briefing", text.title, text.body, [manager] { manager->Start_Mission(); },
        [manager] { manager->Skip_Mission(); });
    // The null label drops the count row, and the coins text is fixed at +500 from kQuotaReward,
    // so only the panel itself is needed from the result.
    const RewardUi reward =
        RewardPanel(canvas, key + "_Reward", "Mission Complete!", nullptr,
                    "+" + std::to_string(MissionSupport::kQuotaReward), [manager] { manager->Reward_Next_Button(); });

    manager->*image = briefing;
    manager->Reward_Panel = reward.panel;
    manager->Demo_Scene = demo;
    manager->Mission = area;
    manager->Hand_Image = hint;
    manager->Target_Destination = destination;

    // The trigger gets the same demo and briefing objects the manager holds, so both act on one
    // panel rather than on copies.
    auto* trigger = marker->AddComponent<Trigger>();
    trigger->Bomb_Blast_Demo = demo;
    trigger->Bomb_Blast_Image = briefing;
    return manager;
}

/// The manager's object with its countdown beside it (switched off until the mission starts).
template <class Manager>
Manager* TimedOwner(Canvas* canvas, const std::string& name, Vector2 timerAt) {
    GameObject* owner = GameObject::Create(name);
    auto* manager = owner->AddComponent<Manager>();
    // After the manager, so its check sees the time the countdown left in the frame before.
    auto* countdown = owner->AddComponent<TimeController>();
    countdown->SetEnabled(false);
    // Readout fills this in through its reference parameter, so it must run before the countdown
    // is given its text. The manager keeps the whole box, the countdown just the number.
    Text* time = nullptr;
    manager->Timer = Readout(canvas, name + "_Timer", timerAt, "TIME", time);
    countdown->timeTM = time;
    return manager;
}

FightEnemy_Manager* BuildFight(Qorvan_GameManager* game, Canvas* canvas, GameObject* hint) {
    GameObject* marker = Marker(game, Missions::kFightEnemyTrigger);
    if (!marker) return nullptr;
    auto* manager = TimedOwner<FightEnemy_Manager>(canvas, "FightEnemy_Manager", {-140.0f, -180.0f});
    Text* kills = nullptr;
    // Countdown and counter are each 240 wide with centres at -140 and 140, which leaves 40
    // between them.
    manager->Kill_Text = Readout(canvas, "Fight_Kills", {140.0f, -180.0f}, "KILLS", kills);
    manager->Kill_counter_Text = kills;

    GameObject* root = GameObject::Create("Fight_Enemy_Group");
    auto* gang = root->AddComponent<MissionGang>();
    gang->gangName = "Fight_Gang";
    gang->count = Missions::kFightGangSize;
    gang->radius = kGangRadius;
    // The mission shows the root and the fighters; the gang object itself stays up under the root.
    gang->onBuilt = [manager](GameObject* group, const std::vector<GameObject*>& members) {
        group->SetActive(true);
        manager->Mission_Enemies = group;
        // Emptied first because this runs after each build; otherwise the list would hold the
        // beaten fighters as well as the new ones.
        manager->Enemies.clear();
        for (GameObject* m : members) manager->Enemies.emplace_back(m);
    };
    gang->Refresh();
    root->SetActive(false);
    // Takes the root object that was just hidden, not an EnemyManager component; the group below
    // it is in Mission_Enemies.
    manager->Enemy_manager = root;
    manager->Hand_Image = hint;

    // A gang beaten in an earlier run is replaced before the next one starts.
    manager->Fight_Enemy_Manager = Briefing(
        canvas, "Fight_Enemy_Briefing", "Street Brawl",
        "A gang surrounds you. Beat as many of them as you can in 40 seconds. Every fighter down pays 50 coins.",
        [manager, gang] {
            // Refresh reports a new gang through onBuilt before it returns, so the manager's group
            // and fighter list are already up to date when Start_Mission runs.
            gang->Refresh();
            manager->Start_Mission();
        },
        [manager] { manager->Skip_Mission(); });
    const RewardUi reward = RewardPanel(canvas, "Fight_Enemy_Reward", "Time's Up!", "Kills", "0",
                                        [manager] { manager->Reward_Next_Button(); });
    manager->Reward_Panel = reward.panel;
    manager->TotalKills = reward.total;
    manager->Kill_Reward_Text = reward.coins;

    // Fight_Enemy_Manager holds the briefing panel, so it must be assigned before it is handed to
    // the trigger here.
    marker->AddComponent<Fight_Enemy_Trigger>()->Fight_Enemy_Image = manager->Fight_Enemy_Manager;
    return manager;
}

// Makes no gang or area of its own: the mission consists of the marker, the countdown, the kill
// counter and the two panels.
Kill_Civilians_Manager* BuildKillCivilians(Qorvan_GameManager* game, Canvas* canvas) {
    GameObject* marker = Marker(game, Missions::kKillCiviliansTrigger);
    if (!marker) return nullptr;
    auto* manager = TimedOwner<Kill_Civilians_Manager>(canvas, "Kill_Civilians_Manager", {-140.0f, -180.0f});
    Text* kills = nullptr;
    manager->Kill_Text = Readout(canvas, "Civilian_Kills", {140.0f, -180.0f}, "KILLS", kills);
    manager->Kill_counter_Text = kills;
    // The seconds and coins are plain words in the text, not taken from the countdown or from
    // kCoinsPerKill, so a change to those needs a change here too. The same holds for the other
    // timed briefings.
    manager->Kill_Civilians_Image = Briefing(
        canvas, "Kill_Civilians_Briefing", "Rampage",
        "Your gun is out. Cause as much havoc as you can in 60 seconds. Everything that goes down pays 50 coins.",
        [manager] { manager->Start_Mission(); }, [manager] { manager->Skip_Mission(); });
    const RewardUi reward = RewardPanel(canvas, "Kill_Civilians_Reward", "Time's Up!", "Kills", "0",
                                        [manager] { manager->Reward_Next_Button(); });
    manager->Reward_Panel = reward.panel;
    manager->TotalKills = reward.total;
    manager->Kill_Reward_Text = reward.coins;
    marker->AddComponent<Kill_Civilians_Trigger>()->Kill_Civilians_Image = manager->Kill_Civilians_Image;
    return manager;
}

CheckPoint_Manager* BuildCheckPoint(Qorvan_GameManager* game, Canvas* canvas, const std::vector<Vector3>& route) {
    GameObject* marker = Marker(game, Missions::kCheckPointTrigger);
    if (!marker) return nullptr;
    auto* manager = TimedOwner<CheckPoint_Manager>(canvas, "CheckPoint_Manager", {-140.0f, -180.0f});
    Text* score = nullptr;
    manager->CheckPoint_Text = Readout(canvas, "CheckPoint_Score", {140.0f, -180.0f}, "SCORE", score);
    manager->Check_Point_Counter = score;

    GameObject* points = GameObject::Create("Check_points");
    // One glow is made before the loop and handed to each ring and post, rather than a new one per
    // part.
    const auto glow = PropBuilder::Glow(Color(0.2f, 0.8f, 1.0f));
    // Points are named from 0 and become children in route order. An empty route leaves
    // Check_points without children, and the rest of the mission is still built.
    for (std::size_t i = 0; i < route.size(); ++i) {
        GameObject* point = GameObject::Create("CheckPoint_" + std::to_string(i), points->transform());
        // The tag goes on the object that also carries the trigger volume; the ring and post below
        // it are only for show and are not tagged.
        point->SetTag("checkpoint");
        point->transform()->SetPosition(route[i]);
        PropBuilder::Part(point->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.05f, 0.0f}, {6.0f, 0.05f, 6.0f},
                          glow);
        PropBuilder::Part(point->transform(), "Post", PrimitiveType::Cylinder, {0.0f, 3.0f, 0.0f}, {0.2f, 3.0f, 0.2f},
                          glow);
        auto* zone = point->AddComponent<BoxCollider>();
        // As wide as the ring, and raised by half its height so that it starts at the point's own
        // level: a point at x = 20 catches whatever enters between 17 and 23.
        zone->SetSize({6.0f, 4.0f, 6.0f});
        zone->SetCenter({0.0f, 2.0f, 0.0f});
        zone->SetIsTrigger(true);
    }
    manager->Check_points = points;
    manager->Check_Point_Image = Briefing(
        canvas, "CheckPoint_Briefing", "Street Drive",
        "A car is waiting. Drive the checkpoint route for 120 seconds. Everything wrecked or knocked down on the way "
        "pays 50 coins.",
        [manager] { manager->Start_Mission(); }, [manager] { manager->Skip_Mission(); });
    const RewardUi reward = RewardPanel(canvas, "CheckPoint_Reward", "Drive Over!", "Score", "0",
                                        [manager] { manager->Reward_Next_Button(); });
    manager->Reward_Panel = reward.panel;
    manager->TotalCheckPoints = reward.total;
    manager->CheckPoint_Reward_Text = reward.coins;
    // Reads the panel back from the manager, so the briefing must have been assigned by now.
    marker->AddComponent<CheckPoint_Trigger>()->Check_Point_Image = manager->Check_Point_Image;
    return manager;
}

}  // namespace

MissionSet Missions::Build(Qorvan_GameManager* game, GameObject* hint, const std::vector<Vector3>& checkpointRoute) {
    MissionSet set;
    // Without a hub there are no markers to build on, so the set goes back as it was made and no
    // canvas is created.
    if (!game) return set;
    // One canvas carries the panels and readouts of all the missions. The panels are centred and
    // the timed readouts share the same two places, so those of two missions would overlap if
    // shown together.
    Canvas* canvas = UiFactory::Canvas("Missions_UI", 8);
    // The bank's manager keeps its briefing panel in a field called Bomb_Blast_Image; it belongs
    // to Bank_manager and is not shared with the bomb blast mission.
    set.bank = BuildQuota<Bank_manager, Bank_Trigger>(
        game, canvas, hint, kBankTrigger,
        {"Bank", "Bank Robbery", "Robbers are cleaning out the city bank. Get inside and take down five of them.",
         Color(0.2f, 0.5f, 0.95f)},
        &Bank_manager::Bomb_Blast_Image, &Bank_manager::Enem_Manager);
    set.fightEnemy = BuildFight(game, canvas, hint);
    set.killCivilians = BuildKillCivilians(game, canvas);
    set.club = BuildQuota<Club_manager, Club_Trigger>(
        game, canvas, hint, kClubTrigger,
        {"Club", "Club Raid", "A gang has taken over the night club. Take down five of its fighters.",
         Color(0.85f, 0.25f, 0.85f)},
        &Club_manager::Club_Image, &Club_manager::Enem_Manager);
    set.checkPoint = BuildCheckPoint(game, canvas, checkpointRoute);
    // The group field is Enemy_Manager here but Enem_Manager in the bank and club managers, which
    // the member pointer evens out.
    set.bombBlast = BuildQuota<Bomb_Blast_manager, Bomb_Blast_Trigger>(
        game, canvas, hint, kBombBlastTrigger,
        {"Bomb_Blast", "Bomb Blast",
         "Bombers have planted a device in the square. Take down five of them before they set it off.",
         Color(0.95f, 0.3f, 0.15f)},
        &Bomb_Blast_manager::Bomb_Blast_Image, &Bomb_Blast_manager::Enemy_Manager);
    // Made after the hub and the managers, so it starts after them.
    set.sideMissions = GameObject::Create("Side_Missions")->AddComponent<Side_Missions>();
    return set;
}

}  // namespace qv
