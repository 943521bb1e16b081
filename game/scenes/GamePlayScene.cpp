#include "game/scenes/GamePlayScene.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "game/assets/HeroWardrobe.h"
#include "game/assets/HumanoidPose.h"
#include "game/assets/HumanoidRig.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/combat/CombatButtons.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/FighterBuilder.h"
#include "game/core/LevelTargetMarkers.h"
#include "game/core/LevelTargetSetup.h"
#include "game/core/LevelTargetStrike.h"
#include "game/core/PeerSeams.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/core/levelmanager.h"
#include "game/flying/FlyingHero.h"
#include "game/heli/HeliPeers.h"
#include "game/heli/Helicopter.h"
#include "game/hero/HeroBuilder.h"
#include "game/hero/SpeedStreaks.h"
#include "game/hero/weapons.h"
#include "game/map/MapBuilder.h"
#include "game/missions/FightOutcome.h"
#include "game/missions/IntroBuilder.h"
#include "game/missions/MissionBriefingBuilder.h"
#include "game/missions/Mission_Trigger.h"
#include "game/missions/Missions.h"
#include "game/missions/PickupsBuilder.h"
#include "game/missions/RaceTrackBuilder.h"
#include "game/missions/TrackManager.h"
#include "game/missions/Wrestling_Script.h"
#include "game/powers/Powers.h"
#include "game/services/AdsBuilder.h"
#include "game/traffic/PedestrianTemplates.h"
#include "game/traffic/TrafficBuilder.h"
#include "game/vehicles/DrivingBuilder.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/ParkedVehicles.h"
#include "game/vehicles/VehicleTemplates.h"
#include "game/weapons/WeaponSystem.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/world/City.h"
#include "game/world/CityBuilder.h"
#include "game/world/CityLifeBuilder.h"
#include "game/world/Layers.h"
#include "game/world/MarkerBeam.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/KeyHintText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

using GameMethod = void (Qorvan_GameManager::*)();

constexpr Color kCityFog{0.78f, 0.84f, 0.92f};
constexpr Color kPanelShade{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kPanelBox{0.1f, 0.13f, 0.2f, 0.95f};
constexpr Color kButtonBlue{0.15f, 0.45f, 0.85f, 0.95f};
/// metres from the ring's base to the top of its mat
constexpr float kRingFloor = 0.95f;
/// Street gangs in the city, fighters in each, and metres from a gang's middle to its fighters.
constexpr int kGangCount = 2;
constexpr int kGangSize = 5;
constexpr float kGangRadius = 5.0f;
/// Speed lines round the running hero's view.
constexpr int kSpeedStreaks = 24;
/// Coins the level counts for each fighter of a beaten street gang.
constexpr int kGangCoinsEach = 50;
/// metres ahead of the start where the race track's loop of streets is looked for
constexpr float kRaceTrackAhead = 160.0f;
/// Lone thugs: the squares they stand at (by distance from the hero's start, nearest
/// first; the second holds a gang), where on the square, the radius of their ring,
/// the health a blow of the hero takes from them and the coins the level counts.
constexpr std::size_t kLoneSites[] = {0, 2, 3};
constexpr Vector3 kLoneOffset{-30.0f, 0.0f, -30.0f};
constexpr float kLoneRadius = 3.0f;
constexpr int kLoneBlowDamage = 15;
constexpr int kLoneCoins = 150;

const std::array<HeroLook, GamePlayScene::kHeroCount>& HeroLooks() { return HeroWardrobe::Looks(); }

// The click handler keeps a Ref to the manager and a pointer to one of its methods instead of a
// raw object pointer. The Ref is resolved at each press, and a press does nothing if it no longer
// yields a manager.
Button* GameButton(UiParent parent, std::string name, const UiPlace& place, std::string label, Qorvan_GameManager* game,
                   GameMethod method) {
    Button* button = UiFactory::Button(parent, std::move(name), place, std::move(label),
                                       [target = Ref<Qorvan_GameManager>(game), method] {
                                           if (Qorvan_GameManager* g = target.Get()) (g->*method)();
                                       });
    button->GetComponent<Image>()->color = kButtonBlue;
    return button;
}

// One entry in a result panel's button row: the object's name, the caption the player reads, and
// the manager method a press calls.
struct PanelButton {
    const char* name;
    const char* label;
    GameMethod method;
};

// A dimmed full-screen panel with a title and a row of buttons; hidden until the game shows it.
GameObject* ResultPanel(Canvas* canvas, const char* name, const char* title, Qorvan_GameManager* game,
                        std::initializer_list<PanelButton> buttons) {
    Image* shade = UiFactory::Image(canvas, name, UiPlace::Fill(), {}, kPanelShade);
    const float width = 210.0f;
    const float gap = 25.0f;
    const float row = static_cast<float>(buttons.size()) * (width + gap) - gap;
    Image* box =
        UiFactory::Image(shade, "Box", UiPlace::Centered({std::max(760.0f, row + 60.0f), 360.0f}), {}, kPanelBox);
    UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -40.0f}, {700.0f, 80.0f}), title, 52);
    float x = -0.5f * (static_cast<float>(buttons.size()) * (width + gap) - gap) + 0.5f * width;
    for (const PanelButton& b : buttons) {
        GameButton(box, b.name, UiPlace::At(UiAnchor::Bottom, {x, 50.0f}, {width, 80.0f}), b.label, game, b.method);
        x += width + gap;
    }
    shade->gameObject()->SetActive(false);
    return shade->gameObject();
}

// Makes a complete view with its own camera, listener and MainCamera tag. As more than one rig
// carries that tag and a listener, the active flag is what keeps a spare one out of use. The
// position is set before LookAt because the direction is worked out from where the rig stands.
GameObject* CameraRig(const char* name, Vector3 position, Vector3 lookAt, bool active) {
    GameObject* rig = GameObject::Create(name);
    rig->transform()->SetPosition(position);
    rig->transform()->LookAt(lookAt);
    auto* camera = rig->AddComponent<Camera>();
    camera->SetFarClipPlane(2500.0f);
    camera->SetFieldOfView(60.0f);
    rig->SetTag("MainCamera");
    rig->AddComponent<AudioListener>();
    rig->SetActive(active);
    return rig;
}

// The avatar lists the joint names of the shared humanoid pose, copied into strings of its own, so
// each hero's avatar has the same joints in the same order and differs in its name.
std::shared_ptr<Avatar> HeroAvatar(int hero) {
    auto avatar = std::make_shared<Avatar>();
    avatar->name = "FlyingHero" + std::to_string(hero);
    for (std::string_view joint : HumanoidPose::Joints()) avatar->jointNames.emplace_back(joint);
    return avatar;
}

// Hero 0's gear: masks on the head, bands round the hips; all hidden until level set-up
// shows the stored ones.
void AddHeroZeroGear(GameObject* hero, levelmanager* level) {
    HeroWardrobe::AddGear(hero, level->heromasks, level->herobands);
}

void AddSkins(levelmanager* level) {
    level->herotextures = HeroWardrobe::BodyTextures();
    level->capetextures = HeroWardrobe::CapeTextures();
}

void BuildPanels(Qorvan_GameManager* game) {
    Canvas* panels = UiFactory::Canvas("Panels", 10);
    game->successpanel = ResultPanel(panels, "Success_Panel", "Level Complete!", game,
                                     {{"Next", "Next Level", &Qorvan_GameManager::Next1},
                                      {"Restart", "Replay", &Qorvan_GameManager::Restart},
                                      {"Menu", "Menu", &Qorvan_GameManager::Next}});
    game->failpanel =
        ResultPanel(panels, "Fail_Panel", "Level Failed", game,
                    {{"Restart", "Retry", &Qorvan_GameManager::Restart}, {"Home", "Home", &Qorvan_GameManager::Home}});
    game->pausedpanel = ResultPanel(panels, "Paused_Panel", "Paused", game,
                                    {{"Resume", "Resume", &Qorvan_GameManager::Resume},
                                     {"Restart", "Restart", &Qorvan_GameManager::Restart},
                                     {"Home", "Home", &Qorvan_GameManager::Home},
                                     {"Quit", "Quit", &Qorvan_GameManager::Quit}});
    game->quitConfirmPanel = ResultPanel(
        panels, "Quit_Panel", "Quit the game?", game,
        {{"Quit", "Quit", &Qorvan_GameManager::Quit_Confirm}, {"Back", "Back", &Qorvan_GameManager::Quit_Cancel}});
    game->timeuppanel =
        ResultPanel(panels, "Timeup_Panel", "Time's Up!", game,
                    {{"Restart", "Retry", &Qorvan_GameManager::Restart}, {"Home", "Home", &Qorvan_GameManager::Home}});

    Canvas* cover = UiFactory::Canvas("Cover", 20);
    Image* blank = UiFactory::Image(cover, "Blank_Image", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 1.0f));
    blank->gameObject()->SetActive(false);
    game->blankImage = blank->gameObject();
}

/// HUD pieces the fights use.
struct FightHud {
    GameObject* health = nullptr;
    GameObject* hint = nullptr;
    /// The message of a won fight: its box (hidden) and its text.
    GameObject* resultBox = nullptr;
    Text* resultText = nullptr;
};

FightHud BuildHud(Qorvan_GameManager* game) {
    FightHud fightHud;
    Canvas* hud = UiFactory::Canvas("HUD", 5);
    Image* bar = UiFactory::Image(hud, "Coin_Bar", UiPlace::At(UiAnchor::Top, {0.0f, -16.0f}, {260.0f, 64.0f}), {},
                                  Color(0.05f, 0.05f, 0.08f, 0.75f));
    UiFactory::Image(bar, "Coin", UiPlace::At(UiAnchor::Left, {14.0f, 0.0f}, {40.0f, 40.0f}), {},
                     Color(1.0f, 0.82f, 0.2f));
    game->Coin_Text = UiFactory::Text(bar, "Coin_Text", UiPlace::At(UiAnchor::Right, {-16.0f, 0.0f}, {180.0f, 56.0f}),
                                      "0", 36, TextAnchor::MiddleRight, Color(1.0f, 0.9f, 0.5f));
    game->Coin_Bar = bar->gameObject();
    Button* pause = GameButton(hud, "Pause_Button", UiPlace::At(UiAnchor::TopRight, {-20.0f, -16.0f}, {84.0f, 84.0f}),
                               "II", game, &Qorvan_GameManager::Paused);
    // Esc pauses through the control, also while this button is hidden (flying).
    pause->control = Qorvan_GameManager::kPauseControl;
    game->Pause_Button = pause->gameObject();

    Image* minimap = UiFactory::Image(hud, "MiniMap", UiPlace::At(UiAnchor::TopLeft, {20.0f, -16.0f}, {220.0f, 220.0f}),
                                      {}, Color(0.1f, 0.16f, 0.12f, 0.8f));
    minimap->gameObject()->SetActive(false);
    game->qvMiniMap = minimap->gameObject();

    Image* prompt = UiFactory::Image(hud, "Wrestling_Tutorial",
                                     UiPlace::At(UiAnchor::BottomRight, {-40.0f, 200.0f}, {420.0f, 110.0f}), {},
                                     Color(0.0f, 0.0f, 0.0f, 0.7f));
    UiFactory::Text(prompt, "Hint", UiPlace::Fill(10.0f), "Tap COMBO to strike!", 34)
        ->gameObject()
        ->AddComponent<KeyHintText>()
        ->pattern = "Tap COMBO{combo} to strike!";
    prompt->gameObject()->SetActive(false);
    game->Wrestling_Tutorial = prompt->gameObject();

    // The hero's health, full at 1000; the health component moves it and nobody drags it.
    Slider* health = UiFactory::Slider(
        hud, "Hero_Health", UiPlace::At(UiAnchor::TopLeft, {20.0f, -250.0f}, {300.0f, 26.0f}), 0.0f,
        static_cast<float>(DamageManager::kHeroHealth), static_cast<float>(DamageManager::kHeroHealth));
    health->interactable = false;
    if (auto* back = health->GetComponent<Image>()) back->color = Color(0.1f, 0.1f, 0.12f, 0.8f);
    if (Transform* fill = health->transform()->Find("Fill")) {
        if (auto* image = fill->gameObject()->GetComponent<Image>()) image->color = Color(0.85f, 0.15f, 0.12f);
    }
    if (Transform* knob = health->transform()->Find("Handle")) knob->gameObject()->SetActive(false);

    Image* fightHint = UiFactory::Image(hud, "Fight_Hint", UiPlace::At(UiAnchor::Top, {0.0f, -96.0f}, {640.0f, 64.0f}),
                                        {}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    UiFactory::Text(fightHint, "Hint", UiPlace::Fill(8.0f), "COMBO strikes - COUNTER when a fighter sparks!", 26)
        ->gameObject()
        ->AddComponent<KeyHintText>()
        ->pattern = "COMBO{combo} strikes - COUNTER{counter} when a fighter sparks!";
    fightHint->gameObject()->SetActive(false);
    fightHud.health = health->gameObject();
    fightHud.hint = fightHint->gameObject();

    Image* result = UiFactory::Image(hud, "Fight_Result", UiPlace::At(UiAnchor::Top, {0.0f, -170.0f}, {560.0f, 72.0f}),
                                     {}, Color(0.0f, 0.0f, 0.0f, 0.65f));
    fightHud.resultText = UiFactory::Text(result, "Text", UiPlace::Fill(8.0f), "", 34, TextAnchor::MiddleCenter,
                                          Color(1.0f, 0.85f, 0.3f));
    result->gameObject()->SetActive(false);
    fightHud.resultBox = result->gameObject();

    // The two control canvases; their buttons come with the hero's action-button set.
    Canvas* ground = UiFactory::Canvas("Game_Controller", 1);
    UiFactory::Element(ground, "Buttons", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 20.0f}, {520.0f, 360.0f}));
    Button* counter = UiFactory::TouchButton(ground, "Counter_Button",
                                             UiPlace::At(UiAnchor::BottomRight, {-20.0f, 395.0f}, {200.0f, 90.0f}),
                                             CombatButtons::kCounter, "COUNTER");
    counter->GetComponent<Image>()->color = Color(0.85f, 0.55f, 0.1f, 0.9f);
    game->Game_Controller = ground->gameObject();
    Canvas* fly = UiFactory::Canvas("FlyCanvas", 1);
    UiFactory::Element(fly, "Buttons", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 20.0f}, {520.0f, 360.0f}));
    fly->gameObject()->SetActive(false);
    game->FlyCanvas = fly->gameObject();
    return fightHud;
}

// The wrestling intro's ring on the island; its first corner spot is where the hero
// stands when the intro begins.
GameObject* BuildWrestlingRing(Vector3 at, GameObject*& spawn) {
    // The ring and the spawn marker are separate root objects. Deactivating the ring at the end
    // therefore leaves the marker active, and the caller is free to move it under the other spawn
    // points.
    GameObject* ring = GameObject::Create("Wrestling_Level");
    ring->transform()->SetPosition(at);
    const auto canvas = PropBuilder::Lit(Color(0.85f, 0.85f, 0.8f));
    const auto apron = PropBuilder::Lit(Color(0.6f, 0.1f, 0.12f));
    const auto post = PropBuilder::Lit(Color(0.2f, 0.2f, 0.22f), 0.6f);
    const auto rope = PropBuilder::Lit(Color(0.9f, 0.15f, 0.15f), 0.4f);
    // The heights build on each other: the apron is centred at 0.45 and 0.9 high, so it ends at
    // 0.9, and the mat reaches 0.92 + 0.025 = 0.945. That is just under kRingFloor, so change
    // these numbers together or the hero will seem to float or sink.
    PropBuilder::Part(ring->transform(), "Apron", PrimitiveType::Box, {0.0f, 0.45f, 0.0f}, {8.0f, 0.9f, 8.0f}, apron);
    PropBuilder::Part(ring->transform(), "Mat", PrimitiveType::Box, {0.0f, 0.92f, 0.0f}, {7.6f, 0.05f, 7.6f}, canvas);
    // The signs -1 and 1 on both axes give the four corner posts, 3.7 m from the middle and so
    // inside the apron's edge at 4 m.
    for (int cx : {-1, 1}) {
        for (int cz : {-1, 1}) {
            PropBuilder::Part(ring->transform(), "Post", PrimitiveType::Cylinder,
                              {3.7f * static_cast<float>(cx), 1.6f, 3.7f * static_cast<float>(cz)}, {0.2f, 0.7f, 0.2f},
                              post);
        }
    }
    // Three heights, two sides and two directions make twelve ropes. Each is 7.4 m long, twice the
    // posts' 3.7 m offset, so it runs from post to post.
    for (float h : {1.4f, 1.8f, 2.2f}) {
        for (int side : {-1, 1}) {
            const float s = 3.7f * static_cast<float>(side);
            PropBuilder::Part(ring->transform(), "Rope", PrimitiveType::Box, {s, h, 0.0f}, {0.05f, 0.05f, 7.4f}, rope);
            PropBuilder::Part(ring->transform(), "Rope", PrimitiveType::Box, {0.0f, h, s}, {7.4f, 0.05f, 0.05f}, rope);
        }
    }
    // The ring's floor: the hero stands on the mat at the corner spot's height.
    auto* floor = ring->AddComponent<BoxCollider>();
    // A box collider grows both ways from its centre. Lifting the centre by half the height puts
    // the bottom at the ring's base and the top exactly at kRingFloor.
    floor->SetSize({8.0f, kRingFloor, 8.0f});
    floor->SetCenter({0.0f, 0.5f * kRingFloor, 0.0f});
    spawn = GameObject::Create("Spawn_Ring");
    // The marker has no parent yet, so the world position of the ring is added here. It ends up at
    // floor height, 2 m from the middle towards negative z.
    spawn->transform()->SetPosition(at + Vector3(0.0f, kRingFloor, -2.0f));
    ring->SetActive(false);
    return ring;
}

// Drops the height so that distances and directions are compared on the ground plane; a difference
// between road level and pavement level then cannot sway the choice of the nearest road or square.
Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }

// Along the road nearest to `at`, the way that leads towards the city centre.
Vector3 StreetFacing(const CityLayout& layout, Vector3 at) {
    const CityRoad* nearest = nullptr;
    float best = 0.0f;
    for (const CityRoad& road : layout.roads) {
        const Vector3 along = Flat(road.end - road.start);
        // How far along the road the closest point lies, from 0 at its start to 1 at its end. For
        // a road from (0, 0) to (100, 0) and a point at (30, 4) this is 3000 / 10000 = 0.3, and
        // the squared distance below becomes 16. The clamp keeps the point on the road, and the
        // small minimum prevents a division by zero when start and end coincide.
        const float t =
            std::clamp(Vector3::Dot(Flat(at - road.start), along) / std::max(along.SqrMagnitude(), 1e-3f), 0.0f, 1.0f);
        const float d = (Flat(road.start) + along * t - Flat(at)).SqrMagnitude();
        if (!nearest || d < best) {
            nearest = &road;
            best = d;
        }
    }
    // A layout without roads still has to give a usable direction, as the caller turns it into a
    // yaw and places objects along it.
    if (!nearest) return Vector3::Forward();
    Vector3 along = Flat(nearest->end - nearest->start).Normalized();
    // A road's stored direction is arbitrary, so it is flipped when it leads away from the centre.
    // With the road along +x, the hero at x = 10 and the centre at x = -50, the dot product is -60
    // and the result points along -x.
    if (Vector3::Dot(along, Flat(layout.bounds.center() - at)) < 0.0f) along = -along;
    return along;
}

// The ground controls shared by the five heroes, the sticks, the control-mode holder
// and each hero's movement, buttons and boarding.
void EquipHeroes(Qorvan_GameManager* game, levelmanager* level, GameObject* groundCam) {
    GameObject* canvas = game->Game_Controller.Get();
    Transform* buttons = canvas->transform()->Find("Buttons");
    const HeroControls controls = HeroBuilder::BuildControls(canvas, buttons->gameObject());
    HeroBuilder::RegisterJoysticks(canvas->GetComponent<Canvas>()->sortingOrder);
    for (const Ref<GameObject>& hero : level->players) {
        const HeroParts parts = HeroBuilder::Equip(hero.Get(), controls, groundCam);
        Powers::Equip(hero.Get(), parts, groundCam);
    }
    // After the heroes: its counters replace the start values the buttons write.
    Powers::BuildHud(canvas, controls);
    if (Transform* counter = canvas->transform()->Find("Counter_Button")) {
        for (const Ref<GameObject>& hero : level->players) {
            if (auto* heroButtons = hero ? hero->GetComponent<weapons>() : nullptr)
                heroButtons->fightButtons.emplace_back(counter->gameObject());
        }
    }
    // The heroes share one spot; only one body may stand there before level set-up
    // picks the hero (the physics steps of the first frame come before it starts).
    for (std::size_t i = 1; i < level->players.size(); ++i) {
        if (GameObject* other = level->players[i].Get()) other->SetActive(false);
    }
}

// The flyable helicopter, parked on the open square nearest to the hero's start (off
// its middle, which the mission markers use), with its camera and flight buttons.
void ParkHelicopter(Qorvan_GameManager* game, levelmanager* level, const CityLayout& layout, Vector3 heroAt) {
    const CityBlock* square = nullptr;
    float best = 0.0f;
    for (const CityBlock& block : layout.blocks) {
        if (block.kind != CityBlockKind::Plaza) continue;
        const float d = (Flat(block.rect.center()) - Flat(heroAt)).SqrMagnitude();
        if (!square || d < best) {
            square = &block;
            best = d;
        }
    }
    Vector3 at = heroAt + Vector3(-25.0f, 0.0f, 0.0f);
    if (square) {
        at = square->rect.center(layout.roadLevel + layout.kerbHeight);
        at.x = square->rect.minX + 0.27f * square->rect.width();
    }
    GameObject* heli = Helicopter::Build(nullptr, at, 90.0f);
    heli->SetName("Helicopter");
    // Its beam stays on the pad while it is flown.
    MarkerBeam* beam = MarkerBeam::Add(heli, MarkerBeam::Kind::Helicopter, game->Enviornment.Get());
    beam->hideWhileEnabled = Peers::On<IDroneFlight>(beam, heli);
    Helicopter::EquipCamera(game->Heli_Cam.Get());
    // On the ground controls' canvas, which stays up while flying the helicopter.
    const std::vector<GameObject*> controls = Helicopter::BuildControls(game->Game_Controller.Get());
    for (const Ref<GameObject>& hero : level->players) {
        weapons* buttons = hero ? hero->GetComponent<weapons>() : nullptr;
        if (!buttons) continue;
        buttons->Heli_Buttons.clear();
        for (GameObject* control : controls) buttons->Heli_Buttons.emplace_back(control);
    }
}

// A fight's red ring on the ground: walking into it wakes `group` (Mission_Trigger), and
// the group's FightOutcome ends the fight once all of it is down.
void FightRing(GameObject* fights, const std::string& name, const std::string& arrowName, Vector3 centre, float radius,
               EnemyManager* group, const std::vector<GameObject*>& members, const FightHud& hud,
               const char* beatenText, int coins, GameObject* cityOnly) {
    const auto marker = PropBuilder::Glow(Color(0.95f, 0.2f, 0.15f));
    GameObject* trigger = GameObject::Create(name, fights->transform());
    trigger->transform()->SetPosition(centre);
    PropBuilder::Part(trigger->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.04f, 0.0f},
                      {2.0f * radius, 0.04f, 2.0f * radius}, marker);
    auto* zone = trigger->AddComponent<BoxCollider>();
    zone->SetSize({6.0f, 4.0f, 6.0f});
    zone->SetCenter({0.0f, 2.0f, 0.0f});
    zone->SetIsTrigger(true);
    auto* fight = trigger->AddComponent<Mission_Trigger>();
    fight->Mission_Enemies = group->gameObject();
    fight->Hand_Image = hud.hint;
    for (GameObject* member : members) fight->Enemies.emplace_back(member);
    GameObject* arrow = PropBuilder::Part(nullptr, arrowName, PrimitiveType::Box, centre + Vector3(0.0f, 7.0f, 0.0f),
                                          {0.25f, 0.25f, 0.8f}, marker);
    arrow->SetActive(false);
    fight->Arrow = arrow;
    MarkerBeam::Add(trigger, MarkerBeam::Kind::Fight, cityOnly);

    auto* outcome = group->gameObject()->AddComponent<FightOutcome>();
    outcome->Hand_Image = hud.hint;
    outcome->Arrow = arrow;
    outcome->Message_Box = hud.resultBox;
    outcome->Message_Text = hud.resultText;
    outcome->beatenText = beatenText;
    outcome->coins = coins;
}

// Two street gangs at the open squares nearest to the hero's start, and three lone
// thugs, each woken by a fight ring the hero walks into; the story missions keep the
// squares' middles.
void PlaceGangs(levelmanager* level, const FightHud& hud, const CityLayout& layout, Vector3 heroAt, Vector3 facing) {
    std::vector<Vector3> sites = layout.missionSites;
    std::sort(sites.begin(), sites.end(), [heroAt](Vector3 a, Vector3 b) {
        return (Flat(a) - Flat(heroAt)).SqrMagnitude() < (Flat(b) - Flat(heroAt)).SqrMagnitude();
    });
    if (GameObject* bar = hud.health) {
        for (const Ref<GameObject>& hero : level->players) {
            if (auto* health = hero ? hero->GetComponent<DamageManager>() : nullptr) health->healthbar = bar;
        }
    }

    GameObject* fights = GameObject::Create("Fight_Triggers");
    for (int g = 0; g < kGangCount; ++g) {
        Vector3 centre = heroAt + facing * (40.0f + 40.0f * static_cast<float>(g));
        if (static_cast<std::size_t>(g) < sites.size())
            centre = sites[static_cast<std::size_t>(g)] + Vector3(0.0f, 0.0f, 25.0f);
        const std::string suffix = std::to_string(g);
        std::vector<GameObject*> members;
        EnemyManager* gang =
            FighterBuilder::BuildGang("Mission_Enemies_" + suffix, centre, kGangSize, kGangRadius, &members);
        // The last of each gang carries a gun and shoots from range instead of punching.
        if (!members.empty()) {
            members.back()->SetName("shooter");
            WeaponTemplates::EquipShooter(members.back());
        }
        FightRing(fights, "Fight_Trigger_" + suffix, "Fight_Arrow_" + suffix, centre, kGangRadius, gang, members, hud,
                  "Gang beaten!", kGangCoinsEach * kGangSize, level->env.Get());
    }

    // Lone thugs, one to a ring, at some of the squares away from their markers: the
    // fights where the last blow on a group's last fighter runs in slow motion.
    for (std::size_t k = 0; k < std::size(kLoneSites); ++k) {
        Vector3 centre = heroAt - facing * (40.0f + 30.0f * static_cast<float>(k));
        if (kLoneSites[k] < sites.size()) centre = sites[kLoneSites[k]] + kLoneOffset;
        const std::string suffix = std::to_string(k);
        std::vector<GameObject*> members;
        EnemyManager* thug = FighterBuilder::BuildGang("Lone_Enemy_" + suffix, centre, 1, kLoneRadius, &members);
        for (GameObject* member : members) {
            // A sturdier fighter: seven blows instead of five.
            if (auto* fighter = member->GetComponent<EnemyScript>()) fighter->damage = kLoneBlowDamage;
        }
        FightRing(fights, "Lone_Trigger_" + suffix, "Lone_Arrow_" + suffix, centre, kLoneRadius, thug, members, hud,
                  "Thug beaten!", kLoneCoins, level->env.Get());
    }
}

// The checkpoint drive's markers: six points along the road nearest to its mission
// marker, from the end nearer the marker onwards.
std::vector<Vector3> CheckpointRoute(const CityLayout& layout, Vector3 from) {
    constexpr int kPoints = 6;
    const CityRoad* nearest = nullptr;
    float best = 0.0f;
    for (const CityRoad& road : layout.roads) {
        // Here a road's distance is that of its closer end, not of its closest point as in
        // StreetFacing. The route runs from one end to the other, so what counts is how near the
        // marker its start can be.
        const float d =
            std::min((Flat(road.start) - Flat(from)).SqrMagnitude(), (Flat(road.end) - Flat(from)).SqrMagnitude());
        if (!nearest || d < best) {
            nearest = &road;
            best = d;
        }
    }
    std::vector<Vector3> route;
    // Without roads the route is a straight line from the marker along z, with points at 25, 50
    // and so on up to 150 m.
    if (!nearest) {
        for (int i = 1; i <= kPoints; ++i) route.push_back(from + Vector3(0.0f, 0.0f, 25.0f * static_cast<float>(i)));
        return route;
    }
    Vector3 a = nearest->start;
    Vector3 b = nearest->end;
    // Roads may be stored in either direction; after the swap a is the end closer to the marker,
    // so the points below come in driving order.
    if ((Flat(b) - Flat(from)).SqrMagnitude() < (Flat(a) - Flat(from)).SqrMagnitude()) std::swap(a, b);
    // The half step keeps the points off the road's ends: the fractions are 1/12, 3/12 and so on
    // to 11/12. On a 120 m road that gives 10, 30, 50, 70, 90 and 110 m. The ends are not
    // flattened, so the points follow the road's height.
    for (int i = 0; i < kPoints; ++i) route.push_back(Vector3::Lerp(a, b, (static_cast<float>(i) + 0.5f) / kPoints));
    return route;
}

// The level's targets, spread over the city by the level's plan once the city's
// colliders are in place, clear of the set pieces; each stands in a beam of light and
// has a tag on the HUD while out of view.
void PlaceLevelTargets(Qorvan_GameManager* game, levelmanager* level, City* city, Vector3 heroAt) {
    GameObject* hud = game->Coin_Bar->parent();
    auto* markers =
        UiFactory::Element(hud, "Target_Markers", UiPlace::Fill())->gameObject()->AddComponent<LevelTargetMarkers>();
    markers->onlyWith = level->env;
    for (const Ref<GameObject>& hero : level->players) {
        if (hero) hero->AddComponent<LevelTargetStrike>();
    }
    auto* setup = GameObject::Create("Level_Targets")->AddComponent<LevelTargetSetup>();
    setup->city = city;
    setup->start = heroAt;
    setup->seed = GamePlayScene::kCitySeed;
    setup->level = level;
    setup->markers = markers;
    setup->world = level->env;
    if (city) {
        // The squares' middles, and the fight rings north of the two nearest, stay free.
        for (const Vector3& site : city->layout().missionSites) {
            setup->keepClear.push_back(site);
            setup->keepClear.push_back(site + Vector3(0.0f, 0.0f, 25.0f));
        }
    }
}

// The lit race track a few blocks ahead of the start, the hidden coins, the supply
// drop and the parking spots; the heroes pick up the checkpoints and coins they touch.
void PlaceRaceTrackAndPickups(Qorvan_GameManager* game, levelmanager* level, Wrestling_Script* intro,
                              const CityLayout& layout, Vector3 heroAt, Vector3 facing) {
    GameObject* hud = game->Coin_Bar->parent();
    RaceTrackBuilder::Build(RaceTrackBuilder::GatePlaces(layout, heroAt + facing * kRaceTrackAhead), hud);
    // The parking spots offer the driving controls' get-out button.
    const GameControl* driving = FindObjectOfType<GameControl>(true);
    PickupsBuilder::Build(layout, hud, driving ? driving->Get_Out_Vehicle.Get() : nullptr);
    for (const Ref<GameObject>& hero : level->players) {
        if (hero) hero->AddComponent<Collect_ChecPoints_Coins>();
    }
    // The intro's car entry hides the get-in button while it seats the hero.
    if (intro && driving) {
        intro->Buttons = {driving->getInVehicle};
    }
}

}  // namespace

void GamePlayScene::Register() { Engine::Get().RegisterScene(std::string(kName), &GamePlayScene::Build); }

void GamePlayScene::Build(Scene& /*scene*/) {
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(kCityFog);
    RenderSettings::SetFogStartDistance(150.0f);
    RenderSettings::SetFogEndDistance(1400.0f);
    RenderSettings::SetAmbientLight(Color(0.42f, 0.44f, 0.5f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(Color(1.0f, 0.95f, 0.86f));
    light->SetShadows(LightShadows::Soft);

    GameObject* environment = GameObject::Create("Environment");
    CitySettings settings;
    City* city = CityBuilder::Build(environment->transform(), settings, kCitySeed);
    static const CityLayout kNoCity;
    const CityLayout& layout = city ? city->layout() : kNoCity;

    // The weapon system's pool of shot and death effects.
    GameObject::Create("WeaponSystem")->AddComponent<WeaponSystem>();
    GameObject* hub = GameObject::Create("GameManager");
    hub->AddComponent<AudioSource>();
    auto* game = hub->AddComponent<Qorvan_GameManager>();
    auto* level = hub->AddComponent<levelmanager>();
    game->buttonSound = Sounds::Click();
    game->Enviornment = environment;
    game->Sky_Box = {
        Material::SkyGradient(Color(0.22f, 0.45f, 0.85f), Color(0.8f, 0.87f, 0.95f), Color(0.4f, 0.4f, 0.42f),
                              "CitySky"),
        Material::SkyGradient(Color(0.15f, 0.08f, 0.3f), Color(0.95f, 0.5f, 0.3f), Color(0.1f, 0.08f, 0.12f),
                              "IntroSky"),
    };
    RenderSettings::SetSkybox(game->Sky_Box[0]);
    level->env = environment;

    // The heroes stand on the first street spawn point that is not the promenade, facing
    // along the pavement towards the city centre (the streets run along x and z).
    const std::size_t heroSpot = layout.spawnPoints.size() > 1 ? 1 : 0;
    const Vector3 heroAt = layout.spawnPoints.empty() ? Vector3(0.0f, 0.15f, 0.0f) : layout.spawnPoints[heroSpot];
    const Vector3 facing = StreetFacing(layout, heroAt);
    const float heroYaw = Quaternion::LookRotation(facing).EulerAngles().y;

    GameObject* players = GameObject::Create("Players");
    for (int i = 0; i < kHeroCount; ++i) {
        GameObject* hero =
            HumanoidRig::Build("Hero_" + std::to_string(i), HeroLooks()[static_cast<std::size_t>(i)], heroAt, heroYaw);
        hero->transform()->SetParent(players->transform());
        level->players.emplace_back(hero);
    }
    GameObject* heroZero = level->players.front().Get();
    AddHeroZeroGear(heroZero, level);
    level->playerbody = heroZero->FindInHierarchy("Torso")->GetComponent<Renderer>();
    level->cape = heroZero->FindInHierarchy("Cloth")->GetComponent<Renderer>();
    game->Ground_Hero = heroZero;

    GameObject* flyer = GameObject::Create("Fly_Hero");
    flyer->transform()->SetPosition(heroAt);
    flyer->transform()->SetEulerAngles({0.0f, heroYaw, 0.0f});
    flyer->SetTag(std::string(Tags::kPlayer));
    flyer->AddComponent<Animator>();
    for (int i = 0; i < kHeroCount; ++i) {
        GameObject* model = HumanoidRig::Build("Fly_Hero_" + std::to_string(i),
                                               HeroLooks()[static_cast<std::size_t>(i)], heroAt, heroYaw);
        model->transform()->SetParent(flyer->transform());
        model->SetActive(false);
        level->Fly_players_Avatar.push_back(HeroAvatar(i));
    }
    level->playerbody_Flying = flyer->GetChild(0)->FindInHierarchy("Torso")->GetComponent<Renderer>();
    level->cape_Flying = flyer->GetChild(0)->FindInHierarchy("Cloth")->GetComponent<Renderer>();
    flyer->SetActive(false);
    game->Fly_Hero = flyer;
    AddSkins(level);

    GameObject* pilots = GameObject::Create("Pilots");
    for (int i = 0; i < kHeroCount; ++i) {
        GameObject* pilot =
            HumanoidRig::Build("Pilot_" + std::to_string(i), HeroLooks()[static_cast<std::size_t>(i)], heroAt, heroYaw);
        pilot->transform()->SetParent(pilots->transform());
        pilot->SetActive(false);
        game->playerPrefab.emplace_back(pilot);
    }

    const Vector3 behind = heroAt - facing * 6.0f + Vector3(0.0f, 2.6f, 0.0f);
    const Vector3 lookAt = heroAt + facing * 4.0f + Vector3(0.0f, 1.4f, 0.0f);
    GameObject* groundCam = HeroBuilder::BuildFollowCamera("Ground_Cam", heroAt, heroYaw, true);
    game->Ground_Cam = groundCam;
    game->FlyCam = CameraRig("FlyCam", behind + Vector3(0.0f, 2.0f, 0.0f), lookAt, false);
    game->Heli_Cam = CameraRig("Heli_Cam", heroAt + Vector3(0.0f, 40.0f, -30.0f), heroAt, false);
    // The run's speed lines: streaks over the sides of the view, rushing past the camera.
    GameObject* warp = GameObject::Create("Warp", groundCam->transform()->Find("Pivot/Camera"));
    const auto streakLook = Material::Create(ShaderKind::Transparent, "SpeedStreak");
    streakLook->SetColor(Color(1.0f, 1.0f, 1.0f, 0.6f));
    for (int i = 0; i < kSpeedStreaks; ++i) {
        PropBuilder::Part(warp->transform(), "Streak", PrimitiveType::Box, Vector3::Zero(), {0.014f, 0.014f, 1.0f},
                          streakLook);
    }
    warp->AddComponent<SpeedStreaks>();
    warp->SetActive(false);
    game->Warp = warp;

    GameObject* spawnRoot = GameObject::Create("Spawn_Points");
    GameObject* ringSpawn = nullptr;
    const Vector3 islandAt = layout.spawnPoints.empty() ? Vector3(0.0f, 0.0f, -400.0f) : layout.islandSpawn;
    GameObject* ring = BuildWrestlingRing(islandAt, ringSpawn);
    ringSpawn->transform()->SetParent(spawnRoot->transform());
    game->Spawn_Points.emplace_back(ringSpawn);
    game->Wrestling_Level = ring;
    IntroPlaces introPlaces{islandAt, kRingFloor, heroAt, facing};
    introPlaces.islandCentre = layout.islandCenter;
    introPlaces.islandRadius = layout.islandRadius;
    introPlaces.hero = std::clamp(Prefs::GetInt(ProgressKeys::kHero), 0, kHeroCount - 1);
    introPlaces.heroObject = level->players[static_cast<std::size_t>(introPlaces.hero)].Get();
    Wrestling_Script* intro = IntroBuilder::Build(game, ring, introPlaces);
    for (std::size_t i = 0; i < layout.spawnPoints.size(); ++i) {
        GameObject* point = GameObject::Create("Spawn_" + std::to_string(i + 1), spawnRoot->transform());
        point->transform()->SetPosition(layout.spawnPoints[i]);
        game->Spawn_Points.emplace_back(point);
    }

    // Mission start markers at the open squares; Missions::Build gives six of them their missions.
    GameObject* triggers = GameObject::Create("Mission_triggers");
    const auto beacon = PropBuilder::Glow(Color(1.0f, 0.75f, 0.1f));
    for (int i = 0; i < kMissionTriggerCount; ++i) {
        Vector3 at = heroAt + facing * (12.0f + 6.0f * static_cast<float>(i));
        if (!layout.missionSites.empty()) {
            const Vector3 site = layout.missionSites[static_cast<std::size_t>(i) % layout.missionSites.size()];
            const float spread = static_cast<float>(i / static_cast<int>(layout.missionSites.size()));
            at = site + Vector3(8.0f * spread, 0.0f, -6.0f * spread);
        }
        GameObject* trigger = GameObject::Create("Trigger_" + std::to_string(i), triggers->transform());
        trigger->transform()->SetPosition(at);
        PropBuilder::Part(trigger->transform(), "Beacon", PrimitiveType::Cylinder, {0.0f, 0.05f, 0.0f},
                          {3.0f, 0.05f, 3.0f}, beacon);
        PropBuilder::Part(trigger->transform(), "Pillar", PrimitiveType::Cylinder, {0.0f, 6.0f, 0.0f},
                          {0.25f, 6.0f, 0.25f}, beacon);
        MarkerBeam::Add(trigger, MarkerBeam::Kind::Mission, environment);
    }
    game->Mission_triggers = triggers;

    for (int i = 0; i < kLevelCount; ++i) level->targetcoins.push_back(500 + 100 * i);
    level->selectedlevel = std::clamp(Prefs::GetInt(ProgressKeys::kSelectedLevel), 1, kLevelCount);

    ParkedVehicles::Park(game, layout);

    GameObject* arrow =
        PropBuilder::Part(nullptr, "Target_Arrow", PrimitiveType::Box, heroAt + Vector3(0.0f, 2.6f, 0.0f),
                          {0.3f, 0.1f, 0.9f}, PropBuilder::Glow(Color(0.2f, 1.0f, 0.4f)));
    arrow->SetActive(false);
    game->Target_Arrow = arrow;
    GameObject* coinFx = GameObject::Create("Coin_Particles");
    coinFx->SetActive(false);
    game->Coin_Particles = coinFx;
    GameObject* winFx = GameObject::Create("Win_Particles");
    winFx->SetActive(false);
    game->Win_Particles = winFx;

    const FightHud fightHud = BuildHud(game);
    BuildPanels(game);
    AdsBuilder::Gameplay(game);
    EquipHeroes(game, level, groundCam);

    ParkHelicopter(game, level, layout, heroAt);
    PlaceGangs(level, fightHud, layout, heroAt, facing);
    GameObject* driveMarker = triggers->GetChild(Missions::kCheckPointTrigger);
    Missions::Build(game, fightHud.hint, CheckpointRoute(layout, driveMarker->transform()->position()));
    PlaceLevelTargets(game, level, city, heroAt);
    FlyingHero::Equip(game->Fly_Hero.Get(), game->FlyCam.Get());
    FlyingHero::BuildControls(game->FlyCanvas->transform()->Find("Buttons")->gameObject());
    // The driving camera rig first: the traffic registry takes the scene's own.
    DrivingBuilder::Build(game, level);
    PlaceRaceTrackAndPickups(game, level, intro, layout, heroAt, facing);
    const TrafficScene traffic = TrafficBuilder::Build(
        city, game, VehicleTemplates::Usable(VehicleTemplates::TrafficVehicleTemplates()), PedestrianTemplates::All());
    CityLifeBuilder::Build({environment, city, game->Sky_Box[0], light, level->players, heroAt, facing, traffic.root});
    Canvas* overlay = UiFactory::Canvas("Mission_Overlay", 3);
    overlay->gameObject()->SetActive(false);
    level->othercanvas = overlay->gameObject();
    MissionBriefingBuilder::Build(hub, level, overlay, Prefs::GetInt(ProgressKeys::kFirstPlayWrestling) != 0);
    MapBuilder::Build(game, level, layout);
}

}  // namespace qv
