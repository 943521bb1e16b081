/*
 * Builds a small gameplay scene in code and gives the controller stub peers that note what it asks
 * of them. Open registers three scene builders and loads the fixture, whose builder creates the
 * objects, wires them into the controller and level set-up, and stores raw pointers in the struct
 * for the tests to read. Peers announce themselves through static instances set in Awake, so
 * leaving them out of the scene is how a test plays without them. The objects belong to the
 * engine, so the pointers are good only until the scene is reset or replaced.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/GameplayPeers.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/levelmanager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/IAdvertManager.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/services/Reachability.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// Stand-in action-button set: real slot objects (each with an Animator for the
/// attention pulse) and a record of the calls the controller makes.
class StubButtons : public IHeroButtons {
public:
    std::vector<std::string> calls;
    // Index is the slot number. The objects are children of this one and go with its scene.
    std::vector<GameObject*> slots;

    // Setting ins is what lets the controller reach this stub. The Animators start disabled so
    // that a test can see the controller enable one.
    void Awake() override {
        ins = this;
        for (int i = 0; i < 17; ++i) {
            GameObject* slot = GameObject::Create("Slot" + std::to_string(i), transform());
            slot->AddComponent<Animator>()->SetEnabled(false);
            slots.push_back(slot);
        }
    }
    void Buttons_On() override { calls.push_back("Buttons_On"); }
    // Changes the slots as well as noting the call, so tests can check the buttons a player would
    // see.
    void Punch_Button_True() override {
        calls.push_back("Punch_Button_True");
        for (int i = 0; i < static_cast<int>(slots.size()); ++i) slots[i]->SetActive(i == 5 || i == 11);
    }
    void Enter_Heli_Function() override { calls.push_back("Enter_Heli_Function"); }
    void Exit_Heli() override { calls.push_back("Exit_Heli"); }
    // A slot outside 0 to 16 gives null instead of reading past the vector.
    GameObject* FireButton(int slot) const override {
        return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[slot] : nullptr;
    }
};

// Counts each toggle and flips the state, so a test can tell an extra toggle from a missing one:
// two toggles leave flying false, as does none.
class StubFlight : public IFlightToggle {
public:
    int toggles = 0;
    bool flying = false;
    void FlyToggle() override {
        ++toggles;
        flying = !flying;
    }
    bool IsFlying() const override { return flying; }
};

// Keeps every camera switch in order, so a repeated or missing call shows up in the list.
class StubCameras : public ITrafficCameras {
public:
    std::vector<bool> flying;
    void Awake() override { manager = this; }
    void UseFlyingCamera(bool on) override { flying.push_back(on); }
};

// Keeps just the last player set, which is the one the map would be following.
class StubMap : public IMapPlayer {
public:
    GameObject* player = nullptr;
    void Awake() override { ins = this; }
    void SetPlayer(GameObject* p) override { player = p; }
};

// Sits on Ground_Cam, not among the peers, so it is there even when a scene is opened without
// them.
class StubFollow : public IFollowCamera {
public:
    Transform* target = nullptr;
    void SetTarget(Transform* t) override { target = t; }
};

// Counts interstitials; the other requests do nothing, and the reward callback is dropped without
// being called.
class StubAds : public IAdvertManager {
public:
    int interstitials = 0;
    void ShowInterstitial() override { ++interstitials; }
    void ShowRewarded(RewardUserDelegate) override {}
    void LoadRewardedAd() override {}
    void HideBannerLovin() override {}
};

/// A small gameplay scene: every object the controller and level set-up touch, three
/// heroes, 21 triggers and the stand-in peers. Nothing of the city.
struct GamePlayFixtureScene {
    static constexpr int kHeroes = 3;
    // Gives indices 0 to 20, the smallest set in which First_Play_M3 finds its trigger 20.
    static constexpr int kTriggers = 21;

    // Written by the scene builder. A later Open overwrites the pointers it builds; until then,
    // those from before an Engine::Reset must not be followed.
    Qorvan_GameManager* game = nullptr;
    levelmanager* level = nullptr;
    StubButtons* buttons = nullptr;
    StubFlight* flight = nullptr;
    StubCameras* cameras = nullptr;
    StubMap* map = nullptr;
    StubFollow* follow = nullptr;
    StubAds* ads = nullptr;
    GameObject* menuMarker = nullptr;

    /// Registers the fixture and the stand-in menu and river scenes, then opens the fixture.
    /// Builders outlive Engine::Reset, so call Restore() when the case ends.
    void Open(bool withPeers = true, bool withAds = false);

    /// Puts the game's own scene builders back over the stand-ins.
    static void Restore() { RegisterGameScenes(); }

    // Works only after Open and for an index below the current child count, which a test may have
    // lowered.
    GameObject* Trigger(int i) const { return game->Mission_triggers->GetChild(i); }
    int ActiveTriggers() const;
};

namespace fixture_detail {

// A null parent makes a root object.
inline GameObject* Obj(const std::string& name, bool active = true, Transform* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    o->SetActive(active);
    return o;
}

// Each call creates its own material, so a texture set on one part through its material does not
// show on another.
inline Ref<Renderer> Body(GameObject* owner, const std::string& name) {
    GameObject* part = GameObject::Create(name, owner->transform());
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(Material::Create(ShaderKind::Standard, "Shared"));
    return renderer;
}

}  // namespace fixture_detail

// The builders must be registered before the load at the end, which runs the fixture's builder and
// so fills in the pointers before returning.
inline void GamePlayFixtureScene::Open(bool withPeers, bool withAds) {
    using namespace fixture_detail;
    // The menu and river scenes hold a single named object each, by which tests can tell that they
    // were loaded.
    Engine::Get().RegisterScene("Qorvan_MainMenu", [](Scene&) { GameObject::Create("MenuMarker"); });
    Engine::Get().RegisterScene("RiverDemo", [](Scene&) { GameObject::Create("River"); });
    // The builder captures this, so the struct has to outlive the registration; Restore replaces
    // the builder before that becomes a problem.
    Engine::Get().RegisterScene("GamePlayFixture", [this, withPeers, withAds](Scene&) {
        GameObject* hub = GameObject::Create("Hub");
        hub->AddComponent<AudioSource>();
        game = hub->AddComponent<Qorvan_GameManager>();
        level = hub->AddComponent<levelmanager>();
        // These start inactive, so a test that finds one active knows it was shown during play.
        // The ones below start active for the opposite reason.
        for (auto* field :
             {&game->successpanel, &game->failpanel, &game->pausedpanel, &game->timeuppanel, &game->quitConfirmPanel,
              &game->FlyCam, &game->FlyCanvas, &game->Heli_Cam, &game->Wrestling_Tutorial, &game->Wrestling_Level,
              &game->qvMiniMap, &game->blankImage, &game->Warp}) {
            *field = Obj("Hidden", false);
        }
        game->Ground_Cam = Obj("Ground_Cam");
        game->Game_Controller = Obj("Game_Controller");
        game->Pause_Button = Obj("Pause_Button");
        game->Coin_Bar = Obj("Coin_Bar");
        game->Enviornment = Obj("Environment");
        game->Coin_Text = Obj("Coin_Text")->AddComponent<Text>();
        game->Sky_Box = {Material::SkyGradient(Color::White(), Color::White(), Color::White(), "City"),
                         Material::SkyGradient(Color::White(), Color::White(), Color::White(), "Intro")};
        game->buttonSound = nullptr;
        // Away from the origin and turned by 90 degrees, so a hero that was never moved there
        // cannot match it.
        GameObject* spawn = Obj("Spawn0");
        spawn->transform()->SetPosition({30.0f, 1.0f, -40.0f});
        spawn->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        game->Spawn_Points = {spawn};
        for (int i = 0; i < 3; ++i) game->Enviornment_Vehicles.emplace_back(Obj("Car" + std::to_string(i)));
        GameObject* triggers = Obj("Mission_triggers");
        // Created in order, so child index and name agree: T20 is child 20.
        for (int i = 0; i < kTriggers; ++i) Obj("T" + std::to_string(i), true, triggers->transform());
        game->Mission_triggers = triggers;

        GameObject* flyer = Obj("Fly_Hero", false);
        flyer->AddComponent<Animator>();
        // Models, avatars and heroes share one index, so hero 1 flies as Fly1 with Avatar1. Only
        // number 0 has a body and cape to dress.
        for (int i = 0; i < kHeroes; ++i) {
            GameObject* model = Obj("Fly" + std::to_string(i), false, flyer->transform());
            if (i == 0) {
                level->playerbody_Flying = Body(model, "Body");
                level->cape_Flying = Body(model, "Cape");
            }
            level->Fly_players_Avatar.push_back(std::make_shared<Avatar>(Avatar{"Avatar" + std::to_string(i), {}}));
        }
        game->Fly_Hero = flyer;
        GameObject* heroes = Obj("Players");
        for (int i = 0; i < kHeroes; ++i) {
            GameObject* hero = Obj("Hero" + std::to_string(i), true, heroes->transform());
            level->players.emplace_back(hero);
        }
        GameObject* hero0 = level->players[0].Get();
        level->playerbody = Body(hero0, "Body");
        level->cape = Body(hero0, "Cape");
        // Each texture has its own shade, for example red 0.3 for the fourth suit, so a wrong pick
        // can be told apart.
        for (int i = 0; i < 4; ++i) {
            level->herotextures.push_back(Texture::Solid(2, 2, Color(0.1f * static_cast<float>(i), 0, 0)));
            level->capetextures.push_back(Texture::Solid(2, 2, Color(0, 0.1f * static_cast<float>(i), 0)));
        }
        for (int i = 0; i < 3; ++i) {
            level->heromasks.emplace_back(Obj("Mask" + std::to_string(i), false, hero0->transform()));
            level->herobands.emplace_back(Obj("Band" + std::to_string(i), false, hero0->transform()));
        }
        level->env = Obj("Env", false);
        level->othercanvas = Obj("Overlay", false);
        level->targetcoins = {100, 200, 300};
        game->Ground_Hero = hero0;
        // These two are added whatever the arguments say; only the shared peers and the adverts
        // are optional.
        follow = game->Ground_Cam->AddComponent<StubFollow>();
        flight = flyer->AddComponent<StubFlight>();
        if (withPeers) {
            GameObject* peers = Obj("Peers");
            buttons = peers->AddComponent<StubButtons>();
            cameras = peers->AddComponent<StubCameras>();
            map = peers->AddComponent<StubMap>();
        }
        if (withAds) ads = Obj("Ads")->AddComponent<StubAds>();
    });
    // ASSERT_TRUE needs a function returning void, which is why Open hands its results back
    // through the members.
    ASSERT_TRUE(Engine::Get().LoadSceneNow("GamePlayFixture"));
}

// Looks at each trigger's own flag, so the state of the parent does not change the count.
inline int GamePlayFixtureScene::ActiveTriggers() const {
    int n = 0;
    for (int i = 0; i < game->Mission_triggers->childCount(); ++i) n += Trigger(i)->activeSelf() ? 1 : 0;
    return n;
}

}  // namespace qv::test
