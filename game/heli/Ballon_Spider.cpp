/*
 * Fills and empties the helicopter's pilot seat and keeps the flag that says whether someone is
 * aboard. Seating looks up the stored hero's model, copies its object tree, places the copy at the
 * placeholder, bends its joints by name and then shows it. The flag is separate from the visible
 * pilot: it is set before any lookup can fail, and DroneMovementScript reads it through Occupied()
 * to decide whether the controls act.
 */
#include "game/heli/Ballon_Spider.h"

#include <string>

#include "game/core/ProgressKeys.h"
#include "game/core/Qorvan_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"

namespace qv {
namespace {

// The pilot is scenery: the copy keeps the model's shape and look (transforms and mesh
// renderers), not its behaviours, bodies or tags, so nothing mistakes it for the hero.
GameObject* CopyModel(const GameObject& source, Transform* parent) {
    // The name must carry over, because Seat finds the joints of the copy by name.
    GameObject* copy = GameObject::Create(source.name(), parent);
    copy->SetLayer(source.layer());
    copy->transform()->SetLocalPosition(source.transform()->localPosition());
    copy->transform()->SetLocalRotation(source.transform()->localRotation());
    copy->transform()->SetLocalScale(source.transform()->localScale());
    if (const auto* renderer = source.GetComponent<MeshRenderer>()) {
        auto* drawn = copy->AddComponent<MeshRenderer>();
        drawn->SetMesh(renderer->mesh());
        drawn->SetSharedMaterials(renderer->sharedMaterials());
        drawn->SetCastShadows(renderer->castShadows());
        drawn->SetReceiveShadows(renderer->receiveShadows());
        drawn->SetEnabled(renderer->enabled());
    }
    for (const auto& child : source.children()) CopyModel(*child, copy->transform());
    // Each object keeps its own active state, so parts hidden in the model stay hidden when
    // PlayerPrefab activates the root.
    copy->SetActive(source.activeSelf());
    return copy;
}

// Joints sit under Hips/Spine, so search the tree by name.
Transform* FindDeep(Transform* root, std::string_view name) {
    // Depth first with the root included, so the first of several equal names wins.
    if (root->gameObject()->name() == name) return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (Transform* found = FindDeep(root->GetChild(i), name)) return found;
    }
    return nullptr;
}

}  // namespace

void Ballon_Spider::Seat(GameObject& pilot) {
    const auto bend = [&pilot](std::string_view joint, Vector3 euler) {
        // A joint the model lacks is skipped and the rest still bend.
        if (Transform* t = FindDeep(pilot.transform(), joint)) t->SetLocalEulerAngles(euler);
    };
    for (std::string_view side : {"Left", "Right"}) {
        const std::string s(side);
        bend(s + "Thigh", {-85.0f, 0.0f, 0.0f});
        bend(s + "Shin", {85.0f, 0.0f, 0.0f});
        bend(s + "UpperArm", {-35.0f, 0.0f, 0.0f});
        bend(s + "Forearm", {-45.0f, 0.0f, 0.0f});
    }
}

void Ballon_Spider::PlayerPrefab() {
    // Has to run before the flag is set, since DestroyPlayerPrefab clears it.
    if (dumy) DestroyPlayerPrefab();
    // The player is aboard even when no model can be shown for him.
    m_occupied = true;
    Qorvan_GameManager* game = Qorvan_GameManager::ins.Get();
    if (!game) {
        Log::Warning("Ballon_Spider on '" + name() + "': no gameplay controller in the scene, so no pilot is shown");
        return;
    }
    GameObject* seat = Ballon_SpiderMan.Get();
    if (!seat) {
        Log::Warning("Ballon_Spider on '" + name() +
                     "' has no pilot placeholder (Ballon_SpiderMan); no pilot is shown");
        return;
    }
    const int hero = Prefs::GetInt(ProgressKeys::kHero);
    // The stored number may not fit this scene: with three models, 0 to 2 pass, while -1, 3 or an
    // empty slot is refused. Testing for negatives first keeps the cast to size_t valid.
    if (hero < 0 || hero >= static_cast<int>(game->playerPrefab.size()) ||
        !game->playerPrefab[static_cast<std::size_t>(hero)]) {
        Log::Warning("Ballon_Spider on '" + name() + "': no pilot model for hero " + std::to_string(hero) +
                     " (the scene has " + std::to_string(game->playerPrefab.size()) + "); the seat stays empty");
        return;
    }
    const Ref<GameObject> model = game->playerPrefab[static_cast<std::size_t>(hero)];
    Parent = seat;
    Transform* seatTransform = seat->transform();
    const Prefab pilot{"Pilot", [model] { return model ? CopyModel(*model.Get(), nullptr) : nullptr; }};
    // The copy becomes a sibling of the placeholder, starting at its world position and rotation.
    GameObject* copy =
        Instantiate(pilot, seatTransform->position(), seatTransform->rotation(), seatTransform->parent());
    if (!copy) return;
    Seat(*copy);
    // The scene keeps its pilot models hidden; the one in the seat is shown.
    copy->SetActive(true);
    dumy = copy;
}

void Ballon_Spider::DestroyPlayerPrefab() {
    // The pilot may already be gone; the seat is still marked free.
    if (GameObject* pilot = dumy.Get()) Destroy(pilot);
    dumy = nullptr;
    m_occupied = false;
}

}  // namespace qv
