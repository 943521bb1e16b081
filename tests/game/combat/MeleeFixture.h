#pragma once
#include <string>
#include <vector>

#include "game/assets/HeroAnimatorController.h"
#include "game/combat/CombatPeers.h"
#include "game/combat/CombatScript.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/EnemyScript.h"
#include "game/combat/FighterBuilder.h"
#include "game/combat/KillCounters.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/time/Time.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// The hero's movement input as the combat sees it: something it switches on and off.
class StandInInput : public IHeroInput {};

/// A hero with the combat's neighbours (animator with the hero controller, input,
/// health) standing at the origin facing +z, and helpers that build groups of real
/// fighters around it.
class MeleeTest : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetEcho(false);
        KillCounters::ResetAll();
        Random::InitState(4242);
        dashes.clear();
        blows.clear();
        counters.clear();
        hero = GameObject::Create("Hero");
        hero->SetTag("Player");
        animator = hero->AddComponent<Animator>();
        animator->SetController(HeroAnimatorController::Create(animator));
        input = hero->AddComponent<StandInInput>();
        health = hero->AddComponent<DamageManager>();
        combat = hero->AddComponent<CombatScript>();
        combat->attackCooldown = kCooldown;
        combat->OnTrajectory += [this](EnemyScript* e) { dashes.push_back(e); };
        combat->OnHit += [this](EnemyScript* e) { blows.push_back(e); };
        combat->OnCounterAttack += [this](EnemyScript* e) { counters.push_back(e); };
        Frames(1);
    }
    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineTest::TearDown();
        KillCounters::ResetAll();
    }

    /// A group of fighters standing at `at`, given to the hero. `quiet` stops the
    /// director's turn loop and stands every fighter still, so a case drives them itself.
    EnemyManager* Group(const std::vector<Vector3>& at, bool quiet = true, const std::string& name = "Gang") {
        GameObject* group = GameObject::Create(name);
        group->SetActive(false);
        auto* director = group->AddComponent<EnemyManager>();
        for (std::size_t i = 0; i < at.size(); ++i) {
            FighterParts parts = FighterBuilder::Build(name + "_" + std::to_string(i), at[i], 180.0f,
                                                       FighterBuilder::GangLooks()[i % 5], group->transform());
            director->allEnemies.push_back({parts.script, true});
        }
        group->SetActive(true);
        combat->enemyManager = director;
        Frames(1);
        if (quiet) {
            director->StopCoroutine(director->AI_Loop_Coroutine);
            for (EnemyStruct& e : director->allEnemies) e.enemyScript->StopEnemyCoroutines();
        }
        return director;
    }

    static EnemyScript* Fighter(EnemyManager* group, std::size_t i) { return group->allEnemies[i].enemyScript.Get(); }

    /// Steps frames for `seconds` of game time.
    static void GameSeconds(double seconds) {
        const double end = Time::time() + seconds - 1e-9;
        while (Time::time() < end) Frames(1);
    }

    /// The hero's animator state now.
    std::string HeroState() const { return std::string(animator->GetCurrentAnimatorStateInfo(0).name); }
    /// The state the hero's animator is in or fading into.
    std::string HeroStateOrNext() const {
        const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
        return next.valid ? std::string(next.name) : HeroState();
    }

    static constexpr float kCooldown = 0.8f;

    GameObject* hero = nullptr;
    Animator* animator = nullptr;
    StandInInput* input = nullptr;
    DamageManager* health = nullptr;
    CombatScript* combat = nullptr;
    std::vector<EnemyScript*> dashes;
    std::vector<EnemyScript*> blows;
    std::vector<EnemyScript*> counters;
};

}  // namespace qv::test
