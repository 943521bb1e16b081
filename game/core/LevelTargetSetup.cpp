/*
 * Turns planned sites into crate objects when the component wakes. Awake asks LevelTargetPlacer
 * for foot points that pass the physics probe, builds a target at each through BuildTarget, and
 * appends it to the tag component's list. That list has to be complete before
 * LevelTargetMarkers::Start runs, because the tags are made there, one per entry.
 */
#include "game/core/LevelTargetSetup.h"

#include <string>

#include "game/assets/PropBuilder.h"
#include "game/core/LevelTarget.h"
#include "game/core/LevelTargetMarkers.h"
#include "game/core/LevelTargetPlacer.h"
#include "game/core/levelmanager.h"
#include "game/world/City.h"
#include "game/world/MarkerBeam.h"
#include "platform/physics/Colliders.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

/// metres: side of a target's crate
constexpr float kCrate = 1.2f;

}  // namespace

GameObject* LevelTargetSetup::BuildTarget(Transform* parent, const Vector3& foot, GameObject* world) {
    // Function statics: both looks are made on the first call and reused for later targets.
    static const auto crate = PropBuilder::Glow(MarkerBeam::ColorOf(MarkerBeam::Kind::LevelTarget));
    static const auto band = PropBuilder::Lit(Color(0.15f, 0.1f, 0.2f), 0.5f);
    GameObject* target = GameObject::Create("Target", parent);
    target->transform()->SetPosition(foot);
    PropBuilder::Part(target->transform(), "Crate", PrimitiveType::Box, {0.0f, 0.5f * kCrate, 0.0f},
                      {kCrate, kCrate, kCrate}, crate);
    // The band is 0.05 wider than the crate, so it stands out 0.025 on each side and does not
    // share the crate's faces.
    PropBuilder::Part(target->transform(), "Band", PrimitiveType::Box, {0.0f, 0.5f * kCrate, 0.0f},
                      {kCrate + 0.05f, 0.2f, kCrate + 0.05f}, band);
    // Solid: the hero bumps into it and has to strike it; shots and powers hit it.
    auto* body = target->AddComponent<BoxCollider>();
    body->SetSize({kCrate, kCrate, kCrate});
    body->SetCenter({0.0f, 0.5f * kCrate, 0.0f});
    target->AddComponent<LevelTarget>();
    MarkerBeam::Add(target, MarkerBeam::Kind::LevelTarget, world);
    return target;
}

void LevelTargetSetup::Awake() {
    levelmanager* setup = level.Get();
    const City* town = city.Get();
    if (!setup || !town) {
        Log::Warning("LevelTargetSetup '" + name() + "': no level set-up or no city, so the level has no targets");
        return;
    }
    const std::vector<LevelTargetPlacer::Site> sites = LevelTargetPlacer::Place(
        town->layout(), start, setup->selectedlevel, seed, keepClear, &LevelTargetPlacer::PhysicsClear);
    // Place stops at the first target it finds no spot for, so a short plan is possible and the
    // level goes on with what fits.
    if (static_cast<int>(sites.size()) < LevelTargetPlacer::CountFor(setup->selectedlevel)) {
        Log::Warning("LevelTargetSetup '" + name() + "': the city had room for only " + std::to_string(sites.size()) +
                     " of level " + std::to_string(setup->selectedlevel) + "'s targets");
    }
    LevelTargetMarkers* tags = markers.Get();
    for (const LevelTargetPlacer::Site& site : sites) {
        GameObject* target = BuildTarget(transform(), site.position, world.Get());
        if (tags) tags->targets.emplace_back(target);
    }
    // The number built, not CountFor's, so the level does not wait for targets that were never
    // placed.
    setup->remaintargets = static_cast<int>(sites.size());
}

}  // namespace qv
