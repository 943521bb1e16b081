#include "game/missions/IntroBuilder.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/assets/HeroWardrobe.h"
#include "game/assets/HumanoidPoser.h"
#include "game/assets/HumanoidRig.h"
#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/assets/SwimmerAnimatorController.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/FighterBuilder.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/missions/Island_Trigger.h"
#include "game/missions/Parachute_Open_Trigger.h"
#include "game/missions/Pickups.h"
#include "game/missions/Wrestler_Trigger_Jump.h"
#include "game/missions/Wrestling_Script.h"
#include "game/traffic/CarComponents.h"
#include "game/vehicles/CarModel.h"
#include "game/vehicles/VehicleTemplates.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

/// metres across the gap the door closes
constexpr float kDoorWidth = 3.0f;
constexpr float kFenceHeight = 1.2f;
constexpr float kDoorHeight = 1.8f;
/// seconds the door takes to swing open, and how far it swings
constexpr float kDoorSwingSeconds = 1.5f;
constexpr float kDoorSwingDegrees = -100.0f;
constexpr int kBeachGangSize = 4;
constexpr float kFenceHalf = IntroBuilder::kFenceHalf;

std::shared_ptr<Material> Wood() { return PropBuilder::Lit(Color(0.45f, 0.3f, 0.18f)); }

// A solid box: a collider the size of the piece with its visual inside.
GameObject* Solid(Transform* parent, const std::string& name, Vector3 localCentre, Vector3 size,
                  const std::shared_ptr<Material>& material) {
    GameObject* piece = GameObject::Create(name, parent);
    piece->transform()->SetLocalPosition(localCentre);
    PropBuilder::Part(piece->transform(), name + "_Mesh", PrimitiveType::Box, Vector3::Zero(), size, material);
    piece->AddComponent<BoxCollider>()->SetSize(size);
    return piece;
}

// `at` is a world position, whereas the ring and beam are placed relative to the marker, so the
// parent's own place does not shift the result.
GameObject* Marker(Transform* parent, const std::string& name, Vector3 at, float across, Color color) {
    GameObject* marker = GameObject::Create(name, parent);
    marker->transform()->SetPosition(at);
    const auto glow = PropBuilder::Glow(color);
    PropBuilder::Part(marker->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.04f, 0.0f},
                      {across, 0.04f, across}, glow);
    PropBuilder::Part(marker->transform(), "Beam", PrimitiveType::Cylinder, {0.0f, 3.0f, 0.0f}, {0.2f, 3.0f, 0.2f},
                      glow);
    return marker;
}

GameObject* TriggerZone(Transform* parent, const std::string& name, Vector3 at, Vector3 size) {
    GameObject* zone = GameObject::Create(name, parent);
    zone->transform()->SetPosition(at);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetSize(size);
    // The zone's origin sits at the bottom, so the box is raised by half its height: a 4 m tall
    // zone covers 0 to 4 m above `at`.
    box->SetCenter({0.0f, 0.5f * size.y, 0.0f});
    box->SetIsTrigger(true);
    return zone;
}

// The fence round the ring, open on the beach side (+z) where the door hangs.
void BuildFence(Transform* arena) {
    const float h = kFenceHalf;
    const float y = 0.5f * kFenceHeight;
    const Vector3 sideX{0.3f, kFenceHeight, 2.0f * h};
    const Vector3 sideZ{2.0f * h, kFenceHeight, 0.3f};
    Solid(arena, "Fence_West", {-h, y, 0.0f}, sideX, Wood());
    Solid(arena, "Fence_East", {h, y, 0.0f}, sideX, Wood());
    Solid(arena, "Fence_Back", {0.0f, y, -h}, sideZ, Wood());
    // Each front piece fills what the door leaves: 9 - 1.5 = 7.5 m long, centred 5.25 m to either
    // side, so it runs from the gap's edge at 1.5 to the corner at 9.
    const float piece = h - 0.5f * kDoorWidth;
    const Vector3 front{piece, kFenceHeight, 0.3f};
    Solid(arena, "Fence_Front", {-0.5f * (h + 0.5f * kDoorWidth), y, h}, front, Wood());
    Solid(arena, "Fence_Front", {0.5f * (h + 0.5f * kDoorWidth), y, h}, front, Wood());
}

// The door panel hangs on a hinge at the gap's west post; its clip swings it outwards
// once the script enables the clip player.
GameObject* BuildDoor(Transform* arena) {
    GameObject* hinge = GameObject::Create("Arena_Door", arena);
    hinge->transform()->SetLocalPosition({-0.5f * kDoorWidth, 0.0f, kFenceHalf});
    // The panel is shifted by half its width from the hinge, so it turns about its edge; centred
    // on the hinge it would spin about its middle.
    Solid(hinge->transform(), "Panel", {0.5f * kDoorWidth, 0.5f * kDoorHeight, 0.0f}, {kDoorWidth, kDoorHeight, 0.15f},
          PropBuilder::Lit(Color(0.6f, 0.12f, 0.1f), 0.3f));
    // Posts and a lintel frame the gap; the hero walks under the lintel.
    const auto frame = Wood();
    for (float x : {-0.5f * kDoorWidth, 0.5f * kDoorWidth}) {
        PropBuilder::Part(arena, "Door_Post", PrimitiveType::Box, {x, 1.1f, kFenceHalf}, {0.25f, 2.2f, 0.25f}, frame);
    }
    // The lintel's underside is at 2.1 - 0.1 = 2.0 m, above the 1.8 m door. Posts and lintel are
    // made with Part, not Solid, so no box collider is added for them here.
    PropBuilder::Part(arena, "Door_Frame", PrimitiveType::Box, {0.0f, 2.1f, kFenceHalf}, {kDoorWidth, 0.2f, 0.25f},
                      frame);
    auto clip = std::make_shared<AnimationClip>("Door_Open", WrapMode::Once);
    clip->SetCurve("", AnimatedProperty::LocalEulerAnglesY,
                   AnimationCurve::Linear(0.0f, 0.0f, kDoorSwingSeconds, kDoorSwingDegrees));
    auto* player = hinge->AddComponent<Animation>();
    player->AddClip(clip);
    player->SetPlayAutomatically(true);
    // Automatic play on a disabled player holds the clip back: the swing starts when the player is
    // enabled, with no separate play call.
    player->SetEnabled(false);
    return hinge;
}

// Steps down from the mat to the sand on the door side, each no taller than the
// hero's step height.
void BuildSteps(Transform* arena, float floor) {
    constexpr int kSteps = 3;
    // Three steps make four drops, the last one onto the sand, hence the + 1. With a floor of 0.95
    // m the rise is 0.2375 m and the tops lie at 0.7125, 0.475 and 0.2375 m.
    const float rise = floor / static_cast<float>(kSteps + 1);
    for (int i = 0; i < kSteps; ++i) {
        const float top = floor - rise * static_cast<float>(i + 1);
        Solid(arena, "Step", {0.0f, 0.5f * top, 4.3f + 0.6f * static_cast<float>(i)}, {2.4f, top, 0.6f},
              PropBuilder::Lit(Color(0.3f, 0.3f, 0.32f)));
    }
}

GameObject* BuildCamera(Transform* parent, Vector3 at, Vector3 lookAt) {
    GameObject* rig = GameObject::Create("Cut_Scene_Cam", parent);
    rig->transform()->SetPosition(at);
    rig->transform()->LookAt(lookAt);
    auto* camera = rig->AddComponent<Camera>();
    camera->SetFieldOfView(55.0f);
    camera->SetFarClipPlane(800.0f);
    rig->SetActive(false);
    return rig;
}

EnemyManager* Gang(Transform* parent, const std::string& name, Vector3 centre, int count, float radius,
                   std::vector<GameObject*>& members) {
    EnemyManager* group = FighterBuilder::BuildGang(name, centre, count, radius, &members);
    group->transform()->SetParent(parent, true);
    return group;
}

// The checkpoints from the arena door west along the island's north shore to the
// jump tower (or, with no island, a short line out of the door).
Vector3 TowerAt(const IntroPlaces& places) {
    const float ground = places.ring.y - places.islandCentre.y;
    return places.islandCentre + Vector3(-0.58f * places.islandRadius, ground, 0.5f * places.islandRadius);
}

std::vector<Vector3> DriveRoute(const IntroPlaces& places) {
    const Vector3 base = places.ring;
    std::vector<Vector3> route;
    if (places.islandRadius <= 0.0f) {
        for (int i = 0; i < 3; ++i) route.push_back(base + Vector3(0.0f, 0.0f, kFenceHalf + 4.0f + 4.0f * i));
        return route;
    }
    const Vector3 door = base + Vector3(0.0f, 0.0f, kFenceHalf);
    const Vector3 tower = TowerAt(places);
    // Out past the door, then along the shore, keeping clear of the beach trigger.
    const Vector3 out = door + Vector3(-6.0f, 0.0f, 5.0f);
    const Vector3 end = tower + Vector3(5.0f, 0.0f, -2.0f);
    for (int i = 0; i < 4; ++i) route.push_back(Vector3::Lerp(out, end, static_cast<float>(i) / 3.0f));
    for (Vector3& p : route) p.y = base.y;
    return route;
}

void BuildIntroCar(Wrestling_Script* script, Transform* root, const std::vector<Vector3>& route, Vector3 door) {
    const Vector3 west = (route.back() - route.front()).Normalized();
    const Vector3 spot = door + Vector3(-2.5f, 0.3f, 5.0f);
    GameObject* car = Instantiate(VehicleTemplates::ParkedCarTemplate(1, Color(0.85f, 0.1f, 0.1f)), spot,
                                  Quaternion::LookRotation(west), root);
    car->SetName("Intro_Car");
    // Once he has got out at the tower the car's doors close to him.
    if (auto* parts = car->GetComponent<CarComponents>()) {
        script->Door_Colliders = {parts->handleTrigger, parts->handleTrigger1};
    }
    // The road block across the way out, until he sits in the car.
    GameObject* block = GameObject::Create("Colliders", root);
    block->transform()->SetPosition(route.front() + Vector3(0.0f, 0.0f, 0.0f));
    block->transform()->SetRotation(Quaternion::LookRotation(west));
    Solid(block->transform(), "Road_Block", {0.0f, 0.6f, 3.0f}, {9.0f, 1.2f, 0.4f},
          PropBuilder::Lit(Color(0.95f, 0.55f, 0.1f)));
    script->Colliders = block;
}

// The jump off the island: a tower on the north-west shore, and for the 25 s of the
// sequence the stand-ins (the hero under his canopy, then swimming), their cameras,
// the splash, the beach where the hero comes out and a car waiting there.
constexpr float kTowerTop = 24.0f;
constexpr float kDescentSeconds = Parachute_Open_Trigger::kDivingAt;
constexpr float kSwimSeconds = Parachute_Open_Trigger::kOnIslandAt - Parachute_Open_Trigger::kSwimmingAt;

GameObject* StandIn(Transform* parent, const std::string& name, int hero, Vector3 at, float yaw) {
    const auto& looks = HeroWardrobe::Looks();
    GameObject* model = HumanoidRig::Build(
        name, looks[static_cast<std::size_t>(std::clamp(hero, 0, HeroWardrobe::kHeroCount - 1))], at, yaw);
    model->transform()->SetParent(parent, true);
    return model;
}

std::shared_ptr<AnimationClip> PathClip(const std::string& name, const std::vector<Vector3>& points, float seconds) {
    auto clip = std::make_shared<AnimationClip>(name, WrapMode::Once);
    AnimationCurve x, y, z;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const float t = seconds * static_cast<float>(i) / static_cast<float>(points.size() - 1);
        x.AddKey(t, points[i].x);
        y.AddKey(t, points[i].y);
        z.AddKey(t, points[i].z);
    }
    clip->SetCurve("", AnimatedProperty::LocalPositionX, x);
    clip->SetCurve("", AnimatedProperty::LocalPositionY, y);
    clip->SetCurve("", AnimatedProperty::LocalPositionZ, z);
    return clip;
}

void BuildJump(Qorvan_GameManager* game, Transform* intro, const IntroPlaces& places) {
    const Vector3 c = places.islandCentre;
    const float r = places.islandRadius;
    // The sea's surface lies a metre and a half below the island's ground.
    const float sea = places.ring.y - c.y - 1.5f;
    // At the world's origin, so that the pieces' local places and the clips' paths are world places.
    GameObject* jump = GameObject::Create("Jump", intro);
    jump->transform()->SetPositionAndRotation(Vector3::Zero(), Quaternion::Identity());
    Transform* root = jump->transform();
    // The island's ground stands as high as the ring's pad.
    const float ground = places.ring.y - c.y;
    const Vector3 tower = TowerAt(places);
    const Vector3 splash = c + Vector3(-0.96f * r, sea, 1.07f * r);
    const Vector3 ashore = c + Vector3(-0.32f * r, ground, 0.88f * r);

    const auto steel = PropBuilder::Lit(Color(0.55f, 0.2f, 0.15f), 0.3f);
    for (float dx : {-1.5f, 1.5f}) {
        for (float dz : {-1.5f, 1.5f}) {
            Solid(root, "Tower_Leg", tower + Vector3(dx, 0.5f * kTowerTop, dz), {0.35f, kTowerTop, 0.35f}, steel);
        }
    }
    PropBuilder::Part(root, "Tower_Deck", PrimitiveType::Box, tower + Vector3(0.0f, kTowerTop, 0.0f),
                      {4.6f, 0.3f, 4.6f}, steel);
    GameObject* trigger = TriggerZone(root, "Parachute_Trigger", tower + Vector3(0.0f, 0.0f, 0.0f), {4.0f, 3.0f, 4.0f});
    Marker(trigger->transform(), "Marker", tower, 3.5f, Color(0.2f, 0.7f, 1.0f));
    auto* whoosh = trigger->AddComponent<AudioSource>();
    whoosh->SetClip(Sounds::Whoosh());
    whoosh->SetPlayOnAwake(false);
    auto* sequence = trigger->AddComponent<Parachute_Open_Trigger>();
    if (game) sequence->Player_Cam = game->Ground_Cam;

    // Down under the canopy from the deck to the splash, drifting out to sea.
    const Vector3 deck = tower + Vector3(0.0f, kTowerTop + 0.3f, 0.0f);
    const float outYaw = Quaternion::LookRotation((splash - tower).Normalized()).EulerAngles().y;
    GameObject* chute = GameObject::Create("Parachute_Spider", root);
    chute->transform()->SetPosition(deck);
    GameObject* hanging = StandIn(chute->transform(), "Parachute_Hero", places.hero, deck, outYaw);
    hanging->GetComponent<HumanoidPoser>()->state = "Airborne";
    GameObject* canopy = PropBuilder::Part(chute->transform(), "Canopy", PrimitiveType::Sphere, {0.0f, 5.0f, 0.0f},
                                           {6.0f, 1.4f, 3.4f}, PropBuilder::Lit(Color(0.95f, 0.3f, 0.15f)));
    canopy->transform()->SetLocalEulerAngles({0.0f, outYaw, 0.0f});
    for (float side : {-1.0f, 1.0f}) {
        GameObject* line =
            PropBuilder::Part(chute->transform(), "Line", PrimitiveType::Cylinder, {side * 1.3f, 3.2f, 0.0f},
                              {0.03f, 1.9f, 0.03f}, PropBuilder::Lit(Color(0.9f, 0.9f, 0.9f)));
        line->transform()->SetLocalEulerAngles({0.0f, outYaw, side * -20.0f});
    }
    auto* descent = chute->AddComponent<Animation>();
    descent->AddClip(
        PathClip("Descent",
                 {deck, Vector3::Lerp(deck, splash, 0.35f) + Vector3(0.0f, 4.0f, 0.0f),
                  Vector3::Lerp(deck, splash, 0.75f) + Vector3(0.0f, 1.0f, 0.0f), splash + Vector3(0.0f, 0.3f, 0.0f)},
                 kDescentSeconds));
    chute->SetActive(false);
    sequence->Parachute_Spider = chute;

    // The camera rides beside the canopy, looking across at the hero and out to sea.
    const Vector3 outward = (splash - tower).Normalized();
    const Vector3 across = Vector3::Cross(Vector3::Up(), outward).Normalized();
    GameObject* chuteCam =
        BuildCamera(chute->transform(), deck + across * 9.0f - outward * 4.0f + Vector3(0.0f, 3.0f, 0.0f),
                    deck + outward * 6.0f + Vector3(0.0f, 1.0f, 0.0f));
    chuteCam->SetName("Parachute_Cam");
    sequence->Parachute_Cam = chuteCam;
    GameObject* diveCam = BuildCamera(root, splash + Vector3(10.0f, 4.0f, -14.0f), splash);
    diveCam->SetName("Camera_Diving");
    sequence->Camera_Diving = diveCam;

    GameObject* impact = GameObject::Create("Water_Impact", root);
    impact->transform()->SetPosition(splash + Vector3(0.0f, 0.2f, 0.0f));
    PropBuilder::Burst(impact, 60, 6.0f, 1.6f, 0.5f, Color(0.85f, 0.95f, 1.0f, 0.9f));
    impact->SetActive(false);
    sequence->Water_Impact = impact;

    // The swim: from the splash along the shore to where the hero wades out.
    const Vector3 surface = splash + Vector3(0.0f, 0.3f, 0.0f);
    const Vector3 shallows{ashore.x - 2.0f, c.y + sea + 0.3f, c.z + 1.02f * r};
    const float swimYaw = Quaternion::LookRotation((shallows - surface).Normalized()).EulerAngles().y;
    GameObject* swimmer = GameObject::Create("Swim_Spider_Parent", root);
    swimmer->transform()->SetPosition(surface);
    GameObject* model = StandIn(swimmer->transform(), "Swim_Hero", places.hero, surface, swimYaw);
    auto* strokes = model->AddComponent<Animator>();
    strokes->SetController(SwimmerAnimatorController::Shared());
    sequence->Swim_Anim = strokes;
    auto* path = swimmer->AddComponent<Animation>();
    path->AddClip(PathClip("Swim_Path", {surface, Vector3::Lerp(surface, shallows, 0.5f), shallows}, kSwimSeconds));
    path->SetEnabled(false);
    GameObject* swimCam = BuildCamera(swimmer->transform(),
                                      surface + Vector3(0.0f, 4.0f, 0.0f) - (shallows - surface).Normalized() * 8.0f,
                                      surface + (shallows - surface).Normalized() * 6.0f);
    swimCam->SetName("Swim_Cam");
    sequence->Swim_Cam = swimCam;
    swimmer->SetActive(false);
    sequence->Swim_Spider_Parent = swimmer;

    GameObject* spot = GameObject::Create("Island_Spawn_Point", root);
    const Vector3 beach = c + Vector3(0.0f, 0.0f, 0.64f * r);
    spot->transform()->SetPosition(ashore + Vector3(0.0f, 0.3f, 0.0f));
    spot->transform()->SetEulerAngles(
        {0.0f, Quaternion::LookRotation((beach - ashore).Normalized()).EulerAngles().y, 0.0f});
    sequence->Island_Spawn_Point = spot;
    // He wades out still wearing the parachute pack: on the sand he drops it and rolls.
    if (GameObject* hero = places.heroObject) {
        GameObject* pack = PropBuilder::Part(hero->transform(), "Parachute", PrimitiveType::Box, {0.0f, 1.25f, -0.22f},
                                             {0.42f, 0.5f, 0.2f}, PropBuilder::Lit(Color(0.95f, 0.3f, 0.15f)));
        // A few steps up the beach, clear of where he comes out of the water.
        GameObject* landing = TriggerZone(
            root, "Landing_Trigger", Vector3::Lerp(ashore, {beach.x, ashore.y, beach.z}, 0.35f), {6.0f, 2.5f, 3.0f});
        landing->AddComponent<Wrestler_Trigger_Jump>()->Parachute = pack;
    }
    GameObject* car =
        Instantiate(VehicleTemplates::ParkedCarTemplate(2, Color(0.1f, 0.5f, 0.9f)),
                    ashore + Vector3(-4.0f, 0.3f, -3.0f), Quaternion::Euler({0.0f, swimYaw + 90.0f, 0.0f}), root);
    car->SetName("Island_Car");
    car->SetActive(false);
    sequence->Car = car;
}

}  // namespace

Wrestling_Script* IntroBuilder::Build(Qorvan_GameManager* game, GameObject* ring, const IntroPlaces& places) {
    const Vector3 base = places.ring;
    GameObject* intro = GameObject::Create("Intro", ring->transform());
    intro->transform()->SetPosition(base);
    Transform* root = intro->transform();

    GameObject* host = GameObject::Create("Wrestling_Script", root);
    auto* crowd = host->AddComponent<AudioSource>();
    crowd->SetClip(Sounds::MusicLoop());
    crowd->SetLoop(true);
    crowd->SetPlayOnAwake(true);
    crowd->SetVolume(0.6f);
    auto* script = host->AddComponent<Wrestling_Script>();

    // The arena: two wrestlers on the mat facing the hero's corner.
    BuildFence(root);
    BuildSteps(root, places.ringFloor);
    script->Door = BuildDoor(root);
    std::vector<GameObject*> wrestlers;
    EnemyManager* arena = Gang(root, "Arena_Enemies", base + Vector3(0.0f, places.ringFloor, 1.5f), 2, 1.5f, wrestlers);
    for (std::size_t i = 0; i < wrestlers.size(); ++i) {
        const float side = i == 0 ? -1.5f : 1.5f;
        wrestlers[i]->transform()->SetPosition(base + Vector3(side, places.ringFloor, 1.5f));
        wrestlers[i]->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
        script->Enemies.emplace_back(wrestlers[i]);
    }
    script->Mission_Enemies = arena->gameObject();

    const Vector3 door = base + Vector3(0.0f, 0.0f, kFenceHalf);
    script->Cut_Scene_Cam = BuildCamera(root, base + Vector3(0.0f, 5.0f, -3.0f), door + Vector3(0.0f, 1.0f, 0.0f));
    if (game) script->Player_Cam = game->Ground_Cam;
    GameObject* arrow = PropBuilder::Part(root, "Arrow", PrimitiveType::Box, {0.0f, 3.2f, kFenceHalf + 2.0f},
                                          {0.35f, 0.12f, 1.2f}, PropBuilder::Glow(Color(0.2f, 1.0f, 0.4f)));
    arrow->SetActive(false);
    script->Arrow = arrow;
    script->Particles = Marker(root, "Particles", door + Vector3(0.0f, 0.0f, 2.5f), 2.0f, Color(0.3f, 0.8f, 1.0f));

    // The drive out of the arena: a car waiting by the door, a road block that only
    // opens once the hero sits in it, and the checkpoints along the way to the tower.
    GameObject* checkpoints = GameObject::Create("Check_Points", root);
    const std::vector<Vector3> route = DriveRoute(places);
    for (std::size_t i = 0; i < route.size(); ++i) {
        GameObject* point = Marker(checkpoints->transform(), "Check_Point_" + std::to_string(i), route[i], 3.0f,
                                   Color(1.0f, 0.8f, 0.1f));
        point->SetTag("checkpoint");
        auto* zone = point->AddComponent<BoxCollider>();
        zone->SetSize({5.0f, 3.0f, 5.0f});
        zone->SetCenter({0.0f, 1.5f, 0.0f});
        zone->SetIsTrigger(true);
    }
    checkpoints->SetActive(false);
    script->Check_Points = checkpoints;
    if (places.islandRadius > 0.0f) BuildIntroCar(script, root, route, door);

    const Vector3 beach = base + Vector3(0.0f, 0.0f, kBeachTrigger);
    GameObject* island = TriggerZone(root, "Island_Trigger", beach, {24.0f, 4.0f, 6.0f});
    island->AddComponent<Island_Trigger>();
    Marker(island->transform(), "Marker", beach, 4.0f, Color(1.0f, 0.5f, 0.15f));
    script->Arrow_Target = island;

    std::vector<GameObject*> gang;
    EnemyManager* beachGang =
        Gang(root, "Beach_Enemies", base + Vector3(0.0f, 0.0f, kBeachGang), kBeachGangSize, 4.0f, gang);
    // Island enemies count towards the island, not the arena; they wake with their group.
    for (GameObject* member : gang) {
        member->SetTag("Enemy");
        member->SetActive(true);
    }
    script->Enemy_Manager_Beach = beachGang->gameObject();
    GameObject* bat = PropBuilder::Part(root, "Baseball_Bat", PrimitiveType::Cylinder, {0.6f, 0.45f, kBeachGang},
                                        {0.09f, 0.45f, 0.09f}, Wood());
    bat->transform()->SetLocalEulerAngles({0.0f, 0.0f, 12.0f});
    bat->SetActive(false);
    script->Baseball_Bat = bat;

    // The move to the city.
    Canvas* cover = UiFactory::Canvas("Intro_Cover", 15);
    Image* black = UiFactory::Image(cover, "Black_Screen", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 1.0f));
    black->gameObject()->SetActive(false);
    script->Black_Screen = black->gameObject();

    const Vector3 facing = places.cityFacing.Normalized();
    const float yaw = Quaternion::LookRotation(facing).EulerAngles().y;
    GameObject* spawn = GameObject::Create("City_Spawn_Point", root);
    spawn->transform()->SetPosition(places.city);
    spawn->transform()->SetEulerAngles({0.0f, yaw, 0.0f});
    script->City_Spawn_Point = spawn;

    // The parking area lies behind the hero as he lands, the car parked beyond it.
    const Vector3 parking = places.city - facing * kParkingBack;
    // A car he may drive into it, or he walks.
    GameObject* car = Instantiate(VehicleTemplates::ParkedCarTemplate(0, Color(0.95f, 0.75f, 0.1f)),
                                  places.city - facing * (kParkingBack + 6.0f) + Vector3(0.0f, 0.3f, 0.0f),
                                  Quaternion::Euler({0.0f, yaw, 0.0f}), root);
    car->SetName("Car_2");
    car->SetActive(false);
    script->Car_2 = car;
    GameObject* park = TriggerZone(root, "Intro_Parking", parking, {5.0f, 4.0f, 5.0f});
    park->AddComponent<Park_Car>();
    script->Park_Trigger = park;
    if (places.islandRadius > 0.0f) BuildJump(game, root, places);
    GameObject* parkMarker = Marker(root, "Particles2", parking, 5.0f, Color(0.2f, 1.0f, 0.4f));
    parkMarker->SetActive(false);
    script->Particles2 = parkMarker;
    return script;
}

}  // namespace qv
