/*
 * Builds a whole city in one call: it checks the settings, plans the layout, lets the harbour,
 * road and block builders fill the scene from it, then adds markers and the City component. The
 * builders share one context and draw from one random stream, so their order is part of what a
 * seed produces. They work in coordinates relative to the root, and only the layout handed to City
 * is moved into world space.
 */
#include "game/world/CityBuilder.h"

#include <cmath>
#include <string>

#include "game/world/City.h"
#include "game/world/CityBlockBuilder.h"
#include "game/world/CityBuildContext.h"
#include "game/world/CityHarbourBuilder.h"
#include "game/world/CityPlanner.h"
#include "game/world/CityRoadBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

// Pads to two digits, so 7 becomes "07" and 12 stays "12"; names sort in index order up to 99.
std::string Numbered(const char* prefix, int i) {
    return std::string(prefix) + (i < 10 ? "0" : "") + std::to_string(i);
}

void Markers(const CityLayout& layout, Transform* root) {
    GameObject* spawns = GameObject::Create("Spawn_Points", root);
    for (int i = 0; i < static_cast<int>(layout.spawnPoints.size()); ++i) {
        GameObject* point = GameObject::Create(Numbered("SpawnPoint_", i), spawns->transform());
        const Vector3 p = layout.spawnPoints[static_cast<std::size_t>(i)];
        point->transform()->SetLocalPosition(p);
        // Face the city centre, so a hero placed here looks up the street.
        if (std::fabs(p.x) + std::fabs(p.z) > 1.0f) {
            // Yaw 0 looks along +z, so atan2 takes x first: a point at (50, 0, 0) gets -90 and
            // looks along -x. Points within 1 of the centre are skipped, having no clear
            // direction.
            point->transform()->SetLocalEulerAngles({0.0f, std::atan2(-p.x, -p.z) * 57.2957795f, 0.0f});
        }
    }
    GameObject* sites = GameObject::Create("MissionSites", root);
    for (int i = 0; i < static_cast<int>(layout.missionSites.size()); ++i) {
        GameObject* site = GameObject::Create(Numbered("MissionSite_", i), sites->transform());
        site->transform()->SetLocalPosition(layout.missionSites[static_cast<std::size_t>(i)]);
    }
}

// Position is left out on purpose, since a moved parent is supported. The absolute value of w is
// used because q and -q are the same rotation.
bool IsIdentity(const Transform* t) {
    const Quaternion q = t->rotation();
    const Vector3 s = t->lossyScale();
    return std::fabs(std::fabs(q.w) - 1.0f) < 1e-4f && std::fabs(s.x - 1.0f) < 1e-4f && std::fabs(s.y - 1.0f) < 1e-4f &&
           std::fabs(s.z - 1.0f) < 1e-4f;
}

}  // namespace

City* CityBuilder::Build(Transform* parent, const CitySettings& settings, std::uint32_t seed,
                         const std::function<void(float)>& onProgress) {
    // Checked before any object is created, so a failure leaves the scene untouched.
    if (const std::string problem = settings.Problem(); !problem.empty()) {
        Log::Error("the city was not built: " + problem + "; fix the city settings of this scene");
        return nullptr;
    }
    if (parent && !IsIdentity(parent)) {
        Log::Warning(
            "the city's parent '" + parent->gameObject()->name() +
            "' is rotated or scaled; the city is laid out on world axes, so its layout will not match what is drawn");
    }
    GameObject* rootObject = GameObject::Create("City", parent);
    Transform* root = rootObject->transform();
    const Vector3 origin = root->position();

    const CityLayout layout = CityPlanner::Plan(settings, seed);
    const CityMaterials materials = CityMaterials::Create();
    CityWalkMesh walk(origin, settings.navMeshHalfExtent);
    // Seeded differently from the planner, so props do not start from the seed the layout was
    // planned with.
    RandomStream rng(seed ^ 0x165667b1u);
    const CityBuildContext ctx{settings, layout, materials, walk, rng, root};

    CityHarbourBuilder::Build(ctx);
    CityRoadBuilder::Build(ctx);
    CityBlockBuilder::Build(ctx);
    Markers(layout, root);

    auto* city = rootObject->AddComponent<City>();
    // Translates a copy, because the builders' context refers to the untranslated layout.
    CityLayout world = layout;
    world.Translate(origin);
    city->SetLayout(std::move(world));
    // Comes last, once the builders have added their walk areas.
    if (settings.buildNavMesh) CityWalkMesh::BuildInBackground(onProgress);
    return city;
}

}  // namespace qv
