#pragma once
#include <string>
#include <vector>

#include "game/combat/DamageManager.h"
#include "game/combat/DamagePack.h"
#include "game/combat/KillCounters.h"
#include "game/weapons/WeaponLauncher.h"
#include "platform/core/Engine.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/support/EngineTest.h"

namespace qv::test {

/// Records every "ApplyDamage" pack its object receives.
class DamageProbe : public Component {
public:
    std::vector<DamagePack> packs;
    DamageProbe() { ReceiveMessage("ApplyDamage", &DamageProbe::Take); }
    void Take(const DamagePack& pack) { packs.push_back(pack); }
    int hits() const { return static_cast<int>(packs.size()); }
};

/// A body that can be hurt: a box collider, health and a probe counting the blows.
struct Body {
    GameObject* object = nullptr;
    DamageManager* health = nullptr;
    DamageProbe* probe = nullptr;
    BoxCollider* collider = nullptr;
};

// Same world as the health tests: no gravity, counters cleared around each case.
class WeaponTest : public CombatTest {
protected:
    /// A 1 m box of health `hp` at `position`, tagged `tag`.
    static Body MakeBody(const std::string& name, Vector3 position, const std::string& tag = "Untagged",
                         int hp = 1000) {
        Body b;
        Engine::Get().BeginBatch();
        b.object = GameObject::Create(name);
        b.object->SetTag(tag);
        b.object->transform()->SetPosition(position);
        b.collider = b.object->AddComponent<BoxCollider>();
        b.health = b.object->AddComponent<DamageManager>();
        b.health->HP = b.health->maxHP = hp;
        b.probe = b.object->AddComponent<DamageProbe>();
        Engine::Get().EndBatch();
        return b;
    }

    /// A launcher on a child of `owner` (or a root when null) at `position`, facing +z,
    /// firing rays that never run out; `setup` adjusts it before it wakes.
    template <typename Setup>
    static WeaponLauncher* MakeLauncher(GameObject* owner, Vector3 position, Setup setup) {
        Engine::Get().BeginBatch();
        GameObject* gun = GameObject::Create("Gun", owner ? owner->transform() : nullptr);
        gun->transform()->SetPosition(position);
        auto* launcher = gun->AddComponent<WeaponLauncher>();
        launcher->RayShoot = true;
        launcher->InfinityAmmo = true;
        launcher->Spread = 0.0f;
        launcher->ShakeForce = 0.0f;
        launcher->FireRate = 0.0f;
        setup(*launcher);
        Engine::Get().EndBatch();
        return launcher;
    }
    static WeaponLauncher* MakeLauncher(GameObject* owner, Vector3 position) {
        return MakeLauncher(owner, position, [](WeaponLauncher&) {});
    }

    static int CountNamed(const std::string& name) {
        int n = 0;
        Engine::Get().ForEachObject([&](GameObject& o) { n += o.name() == name ? 1 : 0; }, true);
        return n;
    }

    /// Steps frames until exactly one more physics step has run.
    static void OnePhysicsStep() {
        const auto before = Time::fixedStepCount();
        while (Time::fixedStepCount() == before) Frames(1);
    }
};

}  // namespace qv::test
