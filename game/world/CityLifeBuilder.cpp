/*
 * Adds the moving and switching parts to a city that is already built: the day-night cycle, the
 * street lamps, the streaming on each hero and a few first pedestrians. Build creates them in turn
 * and returns them in a CityLife. It finds lamps and benches by walking the finished scene and
 * matching object names, so it depends on the names and hierarchy the city was built with. The
 * areas have to be grouped before the heroes are set up, since each hero's streaming receives its
 * own list of them.
 */
#include "game/world/CityLifeBuilder.h"

#include <algorithm>
#include <string>

#include "game/traffic/PedestrianTemplates.h"
#include "game/world/City.h"
#include "game/world/StreetLamps.h"
#include "game/world/daynight.h"
#include "game/world/objopener2.h"
#include "platform/animation/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace qv {
namespace {

/// Where a lamp post's light hangs, in the post's own frame (under its head).
constexpr Vector3 kLampHead{0.0f, 6.3f, 1.85f};

// GroupAreas moves only objects with exactly these names, so renaming the props would leave them
// out of the streaming.
bool IsStreetFurniture(const GameObject& object) { return object.name() == "LampPost" || object.name() == "Bench"; }

// Walks the tree depth first and stops at each post, whose own children are not searched. Heads
// are stored as world points, so moving a post later does not move its entry.
void CollectLamps(Transform* at, StreetLamps& lamps) {
    GameObject* object = at->gameObject();
    if (object->name() == "LampPost") {
        lamps.lampHeads.push_back(at->TransformPoint(kLampHead));
        // The first post with a second material supplies the glass for all, so slot 1 of a lamp
        // post has to stay its glass.
        if (!lamps.glass) {
            if (auto* renderer = object->GetComponent<MeshRenderer>()) {
                const auto& materials = renderer->sharedMaterials();
                if (materials.size() > 1) lamps.glass = materials[1];
            }
        }
        return;
    }
    for (int i = 0; i < at->childCount(); ++i) CollectLamps(at->GetChild(i), lamps);
}

// Each block's lamp posts and benches gather under one "Area" object at the block's
// middle, which the streaming switches as a whole; walls, pavements and trees stay.
std::vector<GameObject*> GroupAreas(GameObject* environment) {
    std::vector<GameObject*> areas;
    Transform* blocks = environment->transform()->Find("City/Blocks");
    if (!blocks) return areas;
    for (int b = 0; b < blocks->childCount(); ++b) {
        Transform* block = blocks->GetChild(b);
        // Furniture is gathered first and moved afterwards, because reparenting changes the child
        // list this loop walks by index.
        std::vector<Transform*> furniture;
        Vector3 middle;
        for (int i = 0; i < block->childCount(); ++i) {
            Transform* child = block->GetChild(i);
            if (!IsStreetFurniture(*child->gameObject())) continue;
            furniture.push_back(child);
            middle += child->position();
        }
        // Skipping blocks without furniture also avoids dividing by zero below.
        if (furniture.empty()) continue;
        middle = middle * (1.0f / static_cast<float>(furniture.size()));
        GameObject* area = GameObject::Create(block->gameObject()->name() + "_Area", block);
        // The area has to be in place before it takes its children: moving it afterwards would
        // carry them along. The `true` below keeps their world positions.
        area->transform()->SetPosition(middle);
        for (Transform* item : furniture) item->SetParent(area->transform(), true);
        areas.push_back(area);
    }
    return areas;
}

// Fog and ambient light are read from the current render settings, so the scene's daytime values
// have to be set before Build runs.
SkyLook DayLook(const Material& sky) {
    SkyLook look;
    look.top = sky.GetColor("_SkyTopColor");
    look.horizon = sky.GetColor("_SkyHorizonColor");
    look.bottom = sky.GetColor("_SkyBottomColor");
    look.fog = RenderSettings::fogColor();
    look.ambient = RenderSettings::ambientLight();
    look.sun = 1.0f;
    return look;
}

SkyLook NightLook() {
    SkyLook look;
    look.top = Color(0.02f, 0.03f, 0.09f);
    look.horizon = Color(0.1f, 0.12f, 0.22f);
    look.bottom = Color(0.03f, 0.03f, 0.05f);
    look.fog = Color(0.07f, 0.08f, 0.14f);
    look.ambient = Color(0.12f, 0.13f, 0.2f);
    look.sun = 0.12f;
    return look;
}

std::vector<GameObject*> PlaceFirstPedestrians(const CityLifeInputs& in) {
    std::vector<GameObject*> placed;
    const auto& templates = PedestrianTemplates::All();
    if (templates.empty()) return placed;
    Vector3 facing = in.facing;
    facing.y = 0.0f;
    // A hero looking straight up or down leaves almost nothing once y is dropped, so +z stands in
    // rather than normalising a near-zero vector.
    facing = facing.SqrMagnitude() > 1e-6f ? facing.Normalized() : Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 side = Vector3::Cross(Vector3::Up(), facing);
    GameObject* group = GameObject::Create("Pedestrians");
    for (int i = 0; i < CityLifeBuilder::kStartPedestrians; ++i) {
        // The walkers stand 14, 19, 24 and 29 m ahead, in turn 1.2 m to the left and right of the
        // hero's line.
        const float ahead = CityLifeBuilder::kFirstPedestrianAhead + 5.0f * static_cast<float>(i);
        const float across = (i % 2 == 0 ? -1.0f : 1.0f) * 1.2f;
        const Vector3 at = in.heroAt + facing * ahead + side * across;
        // Walking towards the hero or away, by turns.
        const Quaternion turn = Quaternion::LookRotation(i % 2 == 0 ? facing : facing * -1.0f);
        // Templates repeat when there are fewer than walkers: with three, the fourth walker uses
        // the first again.
        GameObject* walker =
            Instantiate(templates[static_cast<std::size_t>(i) % templates.size()], at, turn, group->transform());
        placed.push_back(walker);
    }
    return placed;
}

}  // namespace

CityLife CityLifeBuilder::Build(const CityLifeInputs& in) {
    CityLife life;

    GameObject* cycle = GameObject::Create("DayNight");
    life.dayNight = cycle->AddComponent<daynight>();
    life.dayNight->sky1 = in.sky;
    life.dayNight->sun = in.sun;
    // Without a sky material the day look keeps its defaults.
    if (in.sky) life.dayNight->dayLook = DayLook(*in.sky);
    life.dayNight->nightLook = NightLook();
    auto* blend = cycle->AddComponent<Animation>();
    daynight::AddBlendClips(*blend, *life.dayNight);
    blend->SetEnabled(false);
    life.dayNight->daynigthz = blend;

    if (in.environment) {
        GameObject* lampsObject = GameObject::Create("StreetLamps", in.environment->transform());
        life.lamps = lampsObject->AddComponent<StreetLamps>();
        CollectLamps(in.environment->transform(), *life.lamps);
        life.areas = GroupAreas(in.environment);
    }

    life.trafficRoot = in.trafficRoot;
    // A root passed in is switched off just like a new one, so the caller's traffic stops until
    // the streaming wakes it.
    if (!life.trafficRoot) life.trafficRoot = GameObject::Create("Traffic");
    // Traffic wakes once the streaming has had its first look round.
    life.trafficRoot->SetActive(false);

    for (const Ref<GameObject>& heroRef : in.heroes) {
        GameObject* hero = heroRef.Get();
        // Empty hero references are skipped; the others all share the one traffic root.
        if (!hero) continue;
        auto* streaming = hero->AddComponent<objopener2>();
        streaming->ai = life.trafficRoot;
        for (GameObject* marker : in.pathMarkers) streaming->paths.emplace_back(marker);
        for (GameObject* area : life.areas) streaming->areaz.emplace_back(area);
    }

    life.pedestrians = PlaceFirstPedestrians(in);
    return life;
}

}  // namespace qv
