#include "game/missions/IntroBuilder.h"

#include <memory>
#include <string>
#include <vector>

#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/combat/EnemyManager.h"
#include "game/combat/FighterBuilder.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/missions/Island_Trigger.h"
#include "game/missions/Wrestling_Script.h"
#include "game/vehicles/CarModel.h"
#include "platform/animation/Animation.h"
#include "platform/animation/AnimationClip.h"
#include "platform/audio/AudioSource.h"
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
    Solid(hinge->transform(), "Panel", {0.5f * kDoorWidth, 0.5f * kDoorHeight, 0.0f}, {kDoorWidth, kDoorHeight, 0.15f},
          PropBuilder::Lit(Color(0.6f, 0.12f, 0.1f), 0.3f));
    // Posts and a lintel frame the gap; the hero walks under the lintel.
    const auto frame = Wood();
    for (float x : {-0.5f * kDoorWidth, 0.5f * kDoorWidth}) {
        PropBuilder::Part(arena, "Door_Post", PrimitiveType::Box, {x, 1.1f, kFenceHalf}, {0.25f, 2.2f, 0.25f}, frame);
    }
    PropBuilder::Part(arena, "Door_Frame", PrimitiveType::Box, {0.0f, 2.1f, kFenceHalf}, {kDoorWidth, 0.2f, 0.25f},
                      frame);
    auto clip = std::make_shared<AnimationClip>("Door_Open", WrapMode::Once);
    clip->SetCurve("", AnimatedProperty::LocalEulerAnglesY,
                   AnimationCurve::Linear(0.0f, 0.0f, kDoorSwingSeconds, kDoorSwingDegrees));
    auto* player = hinge->AddComponent<Animation>();
    player->AddClip(clip);
    player->SetPlayAutomatically(true);
    player->SetEnabled(false);
    return hinge;
}

// Steps down from the mat to the sand on the door side, each no taller than the
// hero's step height.
void BuildSteps(Transform* arena, float floor) {
    constexpr int kSteps = 3;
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

}  // namespace

void Intro_Park_Trigger::OnTriggerEnter(Collider& other) {
    if (m_fired || !other.CompareTag(Tags::kPlayer)) return;
    Wrestling_Script* intro = Wrestling_Script::instance.Get();
    if (!intro) return;
    m_fired = true;
    intro->Set_Preferences();
}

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

    // The walk to the beach: checkpoints for the drive, the trigger, and the gang.
    GameObject* checkpoints = GameObject::Create("Check_Points", root);
    for (int i = 0; i < 3; ++i) {
        const float z = kFenceHalf + 4.0f + 4.0f * static_cast<float>(i);
        Marker(checkpoints->transform(), "Check_Point_" + std::to_string(i), base + Vector3(0.0f, 0.0f, z), 3.0f,
               Color(1.0f, 0.8f, 0.1f));
    }
    checkpoints->SetActive(false);
    script->Check_Points = checkpoints;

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
    GameObject* car =
        CarModel::Parked("Car_2", places.city - facing * (kParkingBack + 6.0f), yaw, Color(0.95f, 0.75f, 0.1f));
    car->transform()->SetParent(root, true);
    car->SetActive(false);
    script->Car_2 = car;
    GameObject* park = TriggerZone(root, "Intro_Parking", parking, {5.0f, 4.0f, 5.0f});
    park->AddComponent<Intro_Park_Trigger>();
    script->Park_Trigger = park;
    GameObject* parkMarker = Marker(root, "Particles2", parking, 5.0f, Color(0.2f, 1.0f, 0.4f));
    parkMarker->SetActive(false);
    script->Particles2 = parkMarker;
    return script;
}

}  // namespace qv
