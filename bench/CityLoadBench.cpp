/*
 * Measures what an engine frame costs while moving bodies run physics queries among a large set of
 * static boxes. The scale argument multiplies cars, pedestrians and fighters but leaves the
 * blocks, the ground and the single player alone, so runs differ in moving load over equal
 * scenery. BuildCity creates everything in one batch and fills in the components' public fields;
 * after that each component steers itself from FixedUpdate. Cars move a kinematic body, while the
 * others move a CharacterController and share NextFall. One seeded RandomStream feeds both the
 * layout and the pedestrians' later targets, so it must outlive the world.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/RandomStream.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"

// The open city under load, built from engine parts only: 2000 static blocks on
// a ground slab, traffic, pedestrians, a ring of fighters and the player, each
// driven by a plain FixedUpdate component doing the queries the game does.

namespace {

using namespace qv;

constexpr int kBlocks = 2000;
constexpr int kBlocksPerRow = 45;
constexpr float kBlockPitch = 35.0f;
// Centre of the last column, 35 * 44 = 1540. The 2000 blocks make 44 full rows of 45 and a last
// row of 20.
constexpr float kCityEnd = kBlockPitch * (kBlocksPerRow - 1);
constexpr float kGravity = 9.81f;
constexpr int kFrames = 3000;

CharacterController* AddCapsuleMover(GameObject* go) {
    auto* c = go->AddComponent<CharacterController>();
    c->SetRadius(0.3f);
    c->SetHeight(1.8f);
    // Half the height, which puts the capsule's bottom at the object's origin; the movers'
    // positions are therefore foot positions.
    c->SetCenter({0.0f, 0.9f, 0.0f});
    return c;
}

// Falls when off the ground, otherwise presses lightly into it.
float NextFall(const CharacterController& c, float fall) {
    // A downward speed in m/s. At 60 steps a second each airborne step adds about 0.16, and
    // landing drops it back to 1, so a long fall doesn't carry over into the next one.
    return c.isGrounded() ? 1.0f : fall + kGravity * Time::deltaTime();
}

/// Slides along its lane; every third step it looks 12 m ahead with six rays
/// across its width and turns back when one hits (or at the city's edge).
class Car : public Component {
public:
    void Awake() override { m_body = GetComponent<Rigidbody>(); }
    void FixedUpdate() override {
        const Vector3 at = m_body->position();
        // The phase is 0, 1 or 2, so cars with different phases cast on different steps and the
        // ray cost is spread out.
        if (++m_step % 3 == m_phase) {
            for (int i = 0; i < 6; ++i) {
                // The car is turned 90 degrees, so its 2.2 m half length lies along x and a start
                // 2.3 m out is just clear of its own box. The six rays run from z -1.0 to +1.0,
                // the car's full width.
                const Vector3 from = at + Vector3(m_direction * 2.3f, -0.3f, -1.0f + 0.4f * i);
                if (Physics::Raycast(from, Vector3(m_direction, 0.0f, 0.0f), 12.0f)) {
                    m_direction = -m_direction;
                    // One hit is enough: further rays would use the reversed direction and could
                    // turn the car round again.
                    break;
                }
            }
        }
        // Testing the direction too lets a car beyond the edge turn once and drive back in,
        // instead of flipping on every step until it is inside.
        if ((at.x > kCityEnd && m_direction > 0.0f) || (at.x < 0.0f && m_direction < 0.0f)) m_direction = -m_direction;
        m_body->MovePosition(at + Vector3(m_direction * 10.0f * Time::deltaTime(), 0.0f, 0.0f));
    }

    float m_direction = 1.0f;
    int m_phase = 0;

private:
    Rigidbody* m_body = nullptr;
    int m_step = 0;
};

/// Walks at 1.5 m/s to random points within 20 m of home, along its street.
class Pedestrian : public Component {
public:
    void Awake() override {
        m_controller = GetComponent<CharacterController>();
        m_home = transform()->position();
        PickTarget();
    }
    void FixedUpdate() override {
        Vector3 to = m_target - transform()->position();
        // Height is left out, so arrival is judged on the ground plane and the walking speed stays
        // horizontal.
        to.y = 0.0f;
        if (to.Magnitude() < 0.5f) {
            PickTarget();
            return;
        }
        m_fall = NextFall(*m_controller, m_fall);
        const float dt = Time::deltaTime();
        m_controller->Move(to.Normalized() * (1.5f * dt) + Vector3::Down() * (m_fall * dt));
    }

    // Must be set before Awake, which already draws the first target from it.
    RandomStream* m_random = nullptr;

private:
    void PickTarget() {
        m_target = m_home + Vector3(m_random->Range(-20.0f, 20.0f), 0.0f, m_random->Range(-6.0f, 6.0f));
    }

    CharacterController* m_controller = nullptr;
    Vector3 m_home, m_target;
    float m_fall = 0.0f;
};

/// Circles the player 4 m out and keeps a line of sight on him every step.
class Fighter : public Component {
public:
    void Awake() override { m_controller = GetComponent<CharacterController>(); }
    void FixedUpdate() override {
        const float dt = Time::deltaTime();
        m_angle += 1.2f * dt;
        const Vector3 centre = m_player->position();
        const Vector3 spot = centre + Vector3(std::cos(m_angle), 0.0f, std::sin(m_angle)) * 4.0f;
        Vector3 to = spot - transform()->position();
        to.y = 0.0f;
        m_fall = NextFall(*m_controller, m_fall);
        // The clamp stops a fighter on its spot rather than past it. The spot circles at 1.2 * 4 =
        // 4.8 m/s, and the player's own 5 m/s can add to that, so at 7 m/s a fighter may lag for a
        // while.
        m_controller->Move(Vector3::ClampMagnitude(to, 7.0f * dt) + Vector3::Down() * (m_fall * dt));
        const Vector3 eye = transform()->position() + Vector3(0.0f, 1.5f, 0.0f);
        const Vector3 chest = centre + Vector3(0.0f, 1.2f, 0.0f);
        RaycastHit hit;
        Physics::Raycast(eye, chest - eye, hit, Vector3::Distance(eye, chest));
    }

    Transform* m_player = nullptr;
    float m_angle = 0.0f;

private:
    CharacterController* m_controller = nullptr;
    float m_fall = 0.0f;
};

/// Runs up and down a street at 5 m/s with a ground ray and a head-room sphere cast each step.
class Player : public Component {
public:
    void Awake() override { m_controller = GetComponent<CharacterController>(); }
    void FixedUpdate() override {
        const float dt = Time::deltaTime();
        const Vector3 feet = transform()->position();
        if ((feet.x > 900.0f && m_direction > 0.0f) || (feet.x < 600.0f && m_direction < 0.0f))
            m_direction = -m_direction;
        RaycastHit ground, head;
        // Starts 0.1 m above the feet and so reaches 0.1 m below them, which tolerates a small gap
        // under the capsule.
        grounded = Physics::Raycast(feet + Vector3::Up() * 0.1f, Vector3::Down(), ground, 0.2f);
        Physics::SphereCast(feet + Vector3::Up() * 0.2f, 0.15f, Vector3::Up(), head, 1.6f);
        m_fall = NextFall(*m_controller, m_fall);
        m_controller->Move(Vector3(m_direction * 5.0f * dt, 0.0f, 0.0f) + Vector3::Down() * (m_fall * dt));
    }

    // Result of the latest ground ray, read by the benchmark after the timed run.
    bool grounded = false;

private:
    CharacterController* m_controller = nullptr;
    float m_direction = 1.0f;
    float m_fall = 0.0f;
};

GameObject* StaticBox(const char* name, const Vector3& centre, const Vector3& halfExtents) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(centre);
    go->AddComponent<BoxCollider>()->SetSize(halfExtents * 2.0f);
    return go;
}

// Blocks are centred on multiples of 35 and reach 8 m to each side, so 17.5 is the middle of a 19
// m street. Lanes repeat after 40: at scale 10, cars 0 and 40 share one.
float LaneZ(int i) { return kBlockPitch * static_cast<float>(i % 40) + 17.5f; }

void BuildCity(int scale, RandomStream& random) {
    Engine& engine = Engine::Get();
    engine.BeginBatch();
    // The slab's top is at y = 0, the height that the blocks, cars and walkers are placed on.
    StaticBox("ground", {kCityEnd / 2.0f, -1.0f, kCityEnd / 2.0f}, {1000.0f, 1.0f, 1000.0f});
    for (int i = 0; i < kBlocks; ++i) {
        // Half the height, also used as the centre's y so that the block stands on the ground;
        // blocks are 20 to 80 m tall.
        const float h = 10.0f + 5.0f * static_cast<float>(i % 7);
        StaticBox("block",
                  {kBlockPitch * static_cast<float>(i % kBlocksPerRow), h,
                   kBlockPitch * static_cast<float>(i / kBlocksPerRow)},
                  {8.0f, h, 8.0f});
    }
    for (int i = 0; i < 8 * scale; ++i) {
        GameObject* car = StaticBox("car", {random.Range(0.0f, kCityEnd), 0.8f, LaneZ(i)}, {1.0f, 0.8f, 2.2f});
        car->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* driver = car->AddComponent<Car>();
        driver->m_direction = random.Value() < 0.5f ? -1.0f : 1.0f;
        driver->m_phase = i % 3;
    }
    for (int i = 0; i < 8 * scale; ++i) {
        GameObject* walker = GameObject::Create("pedestrian");
        walker->transform()->SetPosition({random.Range(0.0f, kCityEnd), 0.0f, LaneZ(i) + random.Range(-6.0f, 6.0f)});
        AddCapsuleMover(walker);
        walker->AddComponent<Pedestrian>()->m_random = &random;
    }
    GameObject* player = GameObject::Create("player");
    player->transform()->SetPosition({750.0f, 0.0f, LaneZ(20)});
    AddCapsuleMover(player);
    player->AddComponent<Player>();
    for (int i = 0; i < 5 * scale; ++i) {
        GameObject* fighter = GameObject::Create("fighter");
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(5 * scale);
        fighter->transform()->SetPosition(player->transform()->position() +
                                          Vector3(std::cos(angle), 0.0f, std::sin(angle)) * 4.0f);
        AddCapsuleMover(fighter);
        auto* f = fighter->AddComponent<Fighter>();
        f->m_player = player->transform();
        // Same angle as the starting position, so the fighter begins on its circle instead of
        // first crossing the ring.
        f->m_angle = angle;
    }
    engine.EndBatch();
}

void BM_CityLoad(benchmark::State& state) {
    const int scale = static_cast<int>(state.range(0));
    Log::SetEcho(false);
    Engine::Reset();
    Time::SetFixedDeltaTime(1.0f / 60.0f);
    RandomStream random(1234);
    BuildCity(scale, random);
    // Setup ends once the world has settled in: Start calls, and the static tree
    // rebuilt after the city arrived (a one-off a few steps after a load).
    for (int frame = 0; frame < 5; ++frame) Engine::Get().Tick(1.0 / 60.0);

    double microseconds = 0.0;
    const std::uint64_t stepsBefore = Time::fixedStepCount();
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kFrames; ++frame) Engine::Get().Tick(1.0 / 60.0);
        // Overwritten by each iteration, so the per-frame figure relies on the benchmark being
        // registered with a single one.
        microseconds = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["us_per_frame"] = microseconds / kFrames;
    // One physics step a frame: 3000 in the timed run.
    state.counters["fixed_steps"] = static_cast<double>(Time::fixedStepCount() - stepsBefore);
    // Has to be read before the Reset below, while the player still exists.
    const bool grounded = Engine::Get().FindObjectOfType<Player>()->grounded;
    state.counters["player_grounded"] = grounded ? 1.0 : 0.0;
    Engine::Reset();
}

}  // namespace

BENCHMARK(BM_CityLoad)->Arg(1)->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);
