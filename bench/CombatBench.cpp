#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "game/assets/HumanoidRig.h"
#include "game/combat/CombatScript.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/FighterBuilder.h"
#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/hero/FreeLookCam.h"
#include "game/hero/HeroBuilder.h"
#include "game/scenes/GameScenes.h"
#include "game/vehicles/GameControl.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFactory.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
/// Health that no fight of the benchmark's length uses up, so the fight never ends.
constexpr int kEndless = 1000000000;

qv::GameObject* FindObject(const std::string& name) {
    qv::GameObject* found = nullptr;
    qv::Engine::Get().ForEachObject(
        [&](qv::GameObject& o) {
            if (!found && o.name() == name) found = &o;
        },
        true);
    return found;
}

// Steps one frame per iteration while the hero strikes every 0.4 s at each gang in
// turn and counters every wind-up; reports the blows and counters per 1000 frames.
void Fight(benchmark::State& state, qv::CombatScript* combat, const std::vector<qv::EnemyManager*>& gangs) {
    int frames = 0;
    int presses = 0;
    int counters = 0;
    double nextPress = qv::Time::time();
    bool windingUp = false;
    for (auto _ : state) {
        if (qv::Time::time() >= nextPress) {
            // Each press strikes at a fighter of one gang, then of the other.
            combat->enemyManager = gangs[static_cast<std::size_t>(presses++ % 2)];
            combat->OnAttack();
            nextPress += 0.4;
        }
        const bool now = gangs[0]->AnEnemyIsPreparingAttack() || gangs[1]->AnEnemyIsPreparingAttack();
        if (now && !windingUp) {
            combat->enemyManager = gangs[0]->AnEnemyIsPreparingAttack() ? gangs[0] : gangs[1];
            combat->OnCounter();
            ++counters;
        }
        windingUp = now;
        qv::Engine::Get().Tick(kFrame);
        ++frames;
    }
    int blows = 0;
    for (qv::EnemyManager* gang : gangs) {
        for (qv::EnemyStruct& e : gang->allEnemies) blows += (kEndless - e.enemyScript->dm->HP) / 20;
    }
    state.counters["blows_per_1000_frames"] = 1000.0 * blows / (frames > 0 ? frames : 1);
    state.counters["counters_per_1000_frames"] = 1000.0 * counters / (frames > 0 ? frames : 1);
}

// One frame of the city with both street gangs fighting the hero: the second gang is
// brought over to the first fight ring and woken with it. Both directors hand out
// turns, ten fighters circle, run in, punch and flinch, and the hero strikes every
// 0.4 s and counters every wind-up. Nobody can die, so the fight goes on for as long
// as the benchmark runs.
void BM_TwoGangsFightingTheHeroCityFrame(benchmark::State& state) {
    qv::Engine::Reset();
    qv::Prefs::UseMemory();
    qv::Log::SetEcho(false);
    qv::Random::InitState(5);
    qv::Prefs::SetInt(qv::ProgressKeys::kFirstPlayWrestling, 1);
    qv::RegisterGameScenes();
    qv::Engine::Get().LoadSceneNow("GamePlayScene");
    for (int i = 0; i < 10; ++i) qv::Engine::Get().Tick(kFrame);
    qv::NavMesh::WaitForBuild();  // the fighters walk the city's mesh; measure frames that have it
    for (qv::GameObject* root : qv::Engine::Get().activeScene()->GetRootGameObjects()) {
        if (root->name() == "Level_Targets") root->SetActive(false);
    }
    qv::GameObject* hero = qv::Qorvan_GameManager::ins->Ground_Hero.Get();
    qv::GameObject* ring = FindObject("Fight_Trigger_0");
    qv::GameObject* second = FindObject("Mission_Enemies_1");
    second->transform()->SetPosition(ring->transform()->position() + qv::Vector3(0.0f, 0.0f, 3.0f));
    hero->transform()->SetPosition(ring->transform()->position());
    for (int i = 0; i < 5; ++i) qv::Engine::Get().Tick(kFrame);
    second->SetActive(true);
    for (int i = 0; i < second->transform()->childCount(); ++i)
        second->transform()->GetChild(i)->gameObject()->SetActive(true);
    qv::Engine::Get().Tick(kFrame);

    auto* combat = hero->GetComponent<qv::CombatScript>();
    hero->GetComponent<qv::DamageManager>()->HP = kEndless;
    std::vector<qv::EnemyManager*> gangs = {FindObject("Mission_Enemies_0")->GetComponent<qv::EnemyManager>(),
                                            second->GetComponent<qv::EnemyManager>()};
    for (qv::EnemyManager* gang : gangs) {
        for (qv::EnemyStruct& e : gang->allEnemies) e.enemyScript->dm->HP = kEndless;
    }

    Fight(state, combat, gangs);
    qv::Time::SetTimeScale(1.0f);
    qv::Engine::Reset();
}
BENCHMARK(BM_TwoGangsFightingTheHeroCityFrame)->Unit(benchmark::kMicrosecond);

// The same fight on an empty floor: the cost of the combat itself (ten fighters, two
// directors, the hero's strikes, counters, tweens and poses) without the city.
void BM_TwoGangsFightingTheHeroOnAFloor(benchmark::State& state) {
    qv::Engine::Reset();
    qv::Prefs::UseMemory();
    qv::Log::SetEcho(false);
    qv::Random::InitState(5);
    qv::Prefs::SetInt(qv::ProgressKeys::kFirstPlayWrestling, 1);
    qv::GameObject* floor = qv::GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<qv::BoxCollider>()->SetSize({200.0f, 1.0f, 200.0f});
    qv::GameObject* canvas = qv::UiFactory::Canvas("Game_Controller")->gameObject();
    qv::GameObject* buttons = qv::UiFactory::Element(canvas, "Buttons", qv::UiPlace::Fill())->gameObject();
    const qv::HeroControls controls = qv::HeroBuilder::BuildControls(canvas, buttons);
    qv::HeroBuilder::RegisterJoysticks(0);
    qv::GameObject::Create("GameControl")->AddComponent<qv::GameControl>();
    qv::GameObject* rig = qv::HeroBuilder::BuildFollowCamera("Ground_Cam", qv::Vector3::Zero(), 0.0f, true);
    qv::GameObject* hero = qv::HumanoidRig::Build("Hero", qv::HeroLook{}, qv::Vector3::Zero(), 0.0f);
    qv::HeroBuilder::Equip(hero, controls, rig);
    rig->GetComponent<qv::FreeLookCam>()->SetTarget(hero->transform());
    for (int i = 0; i < 3; ++i) qv::Engine::Get().Tick(kFrame);

    std::vector<qv::EnemyManager*> gangs;
    for (int g = 0; g < 2; ++g) {
        std::vector<qv::GameObject*> members;
        qv::EnemyManager* gang = qv::FighterBuilder::BuildGang("Gang_" + std::to_string(g),
                                                               {0.0f, 0.0f, g == 0 ? 4.0f : -4.0f}, 5, 5.0f, &members);
        gang->gameObject()->SetActive(true);
        for (qv::GameObject* m : members) m->SetActive(true);
        gangs.push_back(gang);
    }
    qv::Engine::Get().Tick(kFrame);
    hero->GetComponent<qv::DamageManager>()->HP = kEndless;
    for (qv::EnemyManager* gang : gangs) {
        for (qv::EnemyStruct& e : gang->allEnemies) e.enemyScript->dm->HP = kEndless;
    }
    Fight(state, hero->GetComponent<qv::CombatScript>(), gangs);
    qv::Time::SetTimeScale(1.0f);
    qv::Engine::Reset();
}
BENCHMARK(BM_TwoGangsFightingTheHeroOnAFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
