/*
 * Builds river scenery from primitive parts under one "River" object, so every offset in Build is
 * measured from the ring's position, read once at build time. The island and the two banks go
 * through Ground, which gives them the default layer and a box collider to stand on. Palms and
 * rocks are then scattered with draws from a single random stream.
 */
#include "game/scenes/RiverDemoScene.h"

#include <cmath>
#include <string>

#include "game/assets/PropBuilder.h"
#include "game/world/Layers.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/math/RandomStream.h"
#include "platform/physics/Colliders.h"

namespace qv {
namespace {

constexpr float kIslandRadius = 45.0f;
constexpr float kRiverHalfWidth = 160.0f;
constexpr float kRiverLength = 1600.0f;
constexpr unsigned kSeed = 7u;

// Solid ground the hero and the fighters can stand on.
void Ground(GameObject* part) {
    part->SetLayer(kLayerDefault);
    part->AddComponent<BoxCollider>();
}

// The palm's origin is the foot of its trunk, so `lean`, in degrees, tilts trunk and fronds
// together about the point where it stands.
void Palm(Transform* parent, Vector3 at, float height, float lean) {
    GameObject* palm = GameObject::Create("Palm", parent);
    palm->transform()->SetLocalPosition(at);
    palm->transform()->SetLocalEulerAngles({lean, 0.0f, 0.0f});
    const auto trunk = PropBuilder::Lit(Color(0.45f, 0.32f, 0.2f));
    const auto leaves = PropBuilder::Lit(Color(0.16f, 0.5f, 0.18f));
    PropBuilder::Part(palm->transform(), "Trunk", PrimitiveType::Cylinder, {0.0f, 0.5f * height, 0.0f},
                      {0.35f, 0.5f * height, 0.35f}, trunk);
    // Five fronds 72 degrees apart fill the full turn. Each box is centred on the trunk's top and
    // so reaches out to both sides of it.
    for (int i = 0; i < 5; ++i) {
        GameObject* frond = PropBuilder::Part(palm->transform(), "Frond", PrimitiveType::Box, {0.0f, height, 0.0f},
                                              {0.5f, 0.08f, 3.2f}, leaves);
        frond->transform()->SetLocalEulerAngles({18.0f, 72.0f * static_cast<float>(i), 0.0f});
    }
}

}  // namespace

void RiverDemoScene::Register() { Engine::Get().RegisterScene(kName, &RiverDemoScene::Build); }

void RiverDemoScene::Build(Scene& /*scene*/) {
    Vector3 center;
    if (GameObject* ring = GameObject::Find("Wrestling_Level")) center = ring->transform()->position();

    GameObject* root = GameObject::Create("River");
    root->transform()->SetPosition(center);
    Transform* at = root->transform();
    const auto sand = PropBuilder::Lit(Color(0.86f, 0.78f, 0.55f));
    const auto water = PropBuilder::Lit(Color(0.16f, 0.42f, 0.62f), 0.8f);
    const auto bank = PropBuilder::Lit(Color(0.3f, 0.52f, 0.24f));
    const auto rock = PropBuilder::Lit(Color(0.45f, 0.45f, 0.47f), 0.3f);
    const auto hill = PropBuilder::Lit(Color(0.22f, 0.4f, 0.2f));

    // The island: its top is level with the ring's base.
    Ground(PropBuilder::Part(at, "Island", PrimitiveType::Box, {0.0f, -1.0f, 0.0f},
                             {2.0f * kIslandRadius, 2.0f, 2.0f * kIslandRadius}, sand));
    PropBuilder::Part(at, "Beach", PrimitiveType::Cylinder, {0.0f, -0.9f, 0.0f},
                      {kIslandRadius + 12.0f, 0.9f, kIslandRadius + 12.0f}, sand);
    // The surface lies at -1.2 + 0.1 = -1.1, a little over a metre below the island's top at 0.
    PropBuilder::Part(at, "Water", PrimitiveType::Box, {0.0f, -1.2f, 0.0f},
                      {2.0f * kRiverHalfWidth, 0.2f, kRiverLength}, water);
    for (int side : {-1, 1}) {
        // Centre of a 120 m wide bank: 160 + 60 = 220, so the bank spans 160 to 280 and its inner
        // edge meets the water's edge. Changing the bank's width means changing the 60 as well.
        const float x = static_cast<float>(side) * (kRiverHalfWidth + 60.0f);
        Ground(PropBuilder::Part(at, "Bank", PrimitiveType::Box, {x, -0.5f, 0.0f}, {120.0f, 3.0f, kRiverLength}, bank));
        for (int i = 0; i < 6; ++i) {
            // Six hills spaced 256 m apart from z = -640 to z = 640, symmetric about the island
            // and within the bank's ends at -800 and 800.
            const float z = -0.4f * kRiverLength + 0.16f * kRiverLength * static_cast<float>(i);
            PropBuilder::Part(at, "Hill", PrimitiveType::Sphere, {x + static_cast<float>(side) * 30.0f, 0.0f, z},
                              {90.0f, 40.0f + 8.0f * static_cast<float>(i % 3), 110.0f}, hill);
        }
    }

    // The fixed seed repeats the same sequence of draws on each build. Palms and rocks share the
    // stream, so adding or removing a draw shifts everything placed after it.
    RandomStream rng(kSeed);
    for (int i = 0; i < 14; ++i) {
        // The palms are about 0.45 rad apart and each strays by at most 0.1, so neighbours cannot
        // swap places or meet. Their radius of 35 to 41 keeps them on the island box, which
        // reaches 45 from its centre.
        const float angle = 2.0f * Mathf::kPi * static_cast<float>(i) / 14.0f + rng.Range(-0.1f, 0.1f);
        const float r = kIslandRadius - rng.Range(4.0f, 10.0f);
        Palm(at, {r * std::cos(angle), 0.0f, r * std::sin(angle)}, rng.Range(6.0f, 9.0f), rng.Range(-8.0f, 8.0f));
    }
    for (int i = 0; i < 24; ++i) {
        const float angle = rng.Range(0.0f, 2.0f * Mathf::kPi);
        // At most 150 from the centre, so even the widest rock, 3.5 * 1.4 = 4.9 m across, stays
        // short of the banks at 160. Rock centres sit just above the water's surface, which leaves
        // the lower part submerged.
        const float r = rng.Range(kIslandRadius + 15.0f, kRiverHalfWidth - 10.0f);
        const float s = rng.Range(1.0f, 3.5f);
        PropBuilder::Part(at, "Rock", PrimitiveType::Sphere, {r * std::cos(angle), -1.0f, r * std::sin(angle)},
                          {s * 1.4f, s, s * 1.2f}, rock);
    }
}

}  // namespace qv
