#pragma once
#include <string>
#include <vector>

#include "game/combat/DamageManager.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/TimeController.h"
#include "game/core/levelmanager.h"
#include "game/hero/weapons.h"
#include "game/missions/Missions.h"
#include "game/missions/QuotaMissions.h"
#include "game/missions/StoryTriggers.h"
#include "game/missions/TimedMissions.h"
#include "platform/core/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/store/Prefs.h"
#include "tests/game/combat/MeleeFixture.h"

namespace qv::test {

/// The combat fixture's hero on an inactive gameplay hub (published by hand) with
/// 21 mission markers, a flying hero, win particles, three action buttons and level
/// set-up's hero list, and the six missions built on it by Missions::Build.
class StoryMissionTest : public MeleeTest {
public:
    void SetUp() override {
        MeleeTest::SetUp();
        Prefs::UseMemory();
        TimeController::starttimer = false;
        Engine::Get().RegisterScene("Qorvan_MainMenu", [](Scene&) { GameObject::Create("MenuMarker"); });

        GameObject* hub = GameObject::Create("GameManager");
        hub->SetActive(false);
        game = hub->AddComponent<Qorvan_GameManager>();
        level = hub->AddComponent<levelmanager>();
        Qorvan_GameManager::ins = game;
        levelmanager::instance = level;
        level->players.emplace_back(hero);
        game->Ground_Hero = hero;
        flyer = GameObject::Create("Fly_Hero");
        flyer->SetTag("Player");
        flyer->SetActive(false);
        game->Fly_Hero = flyer;
        game->Win_Particles = Hidden("Win_Particles");
        game->Target_Arrow = GameObject::Create("Target_Arrow");
        markers = GameObject::Create("Mission_triggers");
        // Off to the side and apart, so the hero does not start inside one (a marker
        // shown around the hero waits for him to step out).
        for (int i = 0; i < 21; ++i) {
            GameObject* marker = GameObject::Create("Trigger_" + std::to_string(i), markers->transform());
            marker->transform()->SetPosition({-40.0f - 10.0f * static_cast<float>(i), 0.0f, 0.0f});
        }
        game->Mission_triggers = markers;
        heroBox = hero->AddComponent<BoxCollider>();
        // The woken gangs may land a punch or two; the hero is not what is under test.
        health->HP = 1000000;

        buttons = hero->AddComponent<weapons>();
        for (int i = 0; i < 3; ++i)
            buttons->firebuttons.emplace_back(GameObject::Create("Button_" + std::to_string(i)));
        hint = Hidden("Hand_Image");

        set = Missions::Build(game, hint, {{0.0f, 0.0f, 30.0f}, {0.0f, 0.0f, 60.0f}});
        Frames(1);
    }
    void TearDown() override {
        TimeController::starttimer = false;
        MeleeTest::TearDown();
    }

    static GameObject* Hidden(const std::string& name) {
        GameObject* o = GameObject::Create(name);
        o->SetActive(false);
        return o;
    }

    /// A body with the given tag that dies at once through its health component.
    static void Death(const std::string& tag) {
        GameObject* body = GameObject::Create("Body_" + tag);
        body->SetTag(tag);
        body->AddComponent<DamageManager>()->ApplyDamage(100000);
    }

    bool ButtonsShown() const {
        bool all = true;
        for (const Ref<GameObject>& b : buttons->firebuttons) all = all && b->activeSelf();
        return all;
    }
    bool ButtonsHidden() const {
        bool none = true;
        for (const Ref<GameObject>& b : buttons->firebuttons) none = none && !b->activeSelf();
        return none;
    }
    bool MenuOpened() {
        Frames(1);
        return GameObject::Find("MenuMarker") != nullptr;
    }

    Qorvan_GameManager* game = nullptr;
    levelmanager* level = nullptr;
    GameObject* flyer = nullptr;
    GameObject* markers = nullptr;
    GameObject* hint = nullptr;
    BoxCollider* heroBox = nullptr;
    weapons* buttons = nullptr;
    MissionSet set;
};

}  // namespace qv::test
