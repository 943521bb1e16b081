/*
 * Runs a checkpoint race from gate triggers and builds the line drawn along the track. A detector
 * that recognises the player's body reports to the track, which switches the live gate off,
 * advances the shared waypointCounter, updates the lap clock and lights the next gate. Passes
 * arrive from the live gate because the track keeps the other detectors off once Start has run.
 * Separately, a builder component refreshes the gate list, light ranges, sound levels and curve on
 * every Update, and another component hides the markers and coins it touches.
 */
#include "game/missions/TrackManager.h"

#include "game/core/PeerSeams.h"
#include "game/core/Qorvan_GameManager.h"
#include "game/core/Tags.h"
#include "game/vehicles/VehiclePeers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/services/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Format.h"
#include "platform/ui/Text.h"

namespace qv {
namespace {

// Returns null for a missing gate as well as a missing child, so callers can treat every part of a
// gate as optional.
GameObject* Child(GameObject* gate, std::string_view name) {
    if (!gate) return nullptr;
    Transform* t = gate->transform()->Find(name);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void TrackManager::Awake() {
    if (gameObject()->childCount() == 0) gameObject()->SetActive(false);
}

void TrackManager::Start() {
    FindWayPoints();
    DisableTriggers();
}

// Rebuilds the list from the children in hierarchy order, which is therefore the driving order.
// waypointCounter is left alone, so it must stay below the child count when this runs in mid-race.
void TrackManager::FindWayPoints() {
    waypointArray.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) waypointArray.emplace_back(gameObject()->GetChild(i));
}

// Switching every detector off first leaves the live gate as the only one that can report a pass.
void TrackManager::DisableTriggers() {
    for (const Ref<GameObject>& gate : waypointArray) SetDetector(gate.Get(), false);
    ActivateNextWayPoint();
}

void TrackManager::SetDetector(GameObject* gate, bool on) {
    if (GameObject* detector = Child(gate, "Detector")) detector->SetActive(on);
}

void TrackManager::Paint(GameObject* gate, const Color& colour) {
    if (GameObject* pipes = Child(gate, "NeonPipes")) {
        if (auto* renderer = pipes->GetComponent<Renderer>()) {
            // The colour goes into the renderer's shared material, not a copy, so gates can show
            // different colours only if their pipes use separate materials.
            if (std::shared_ptr<Material> look = renderer->sharedMaterial()) {
                look->SetColor("_Color", colour);
                look->SetColor("_EmissionColor", colour);
            }
        }
    }
    if (GameObject* lights = Child(gate, "lights")) {
        for (int i = 0; i < lights->childCount(); ++i) {
            if (auto* light = lights->GetChild(i)->GetComponent<Light>()) light->SetColor(colour);
        }
    }
}

// Lights the gate waypointCounter already points at; it doesn't advance the counter. The callers
// must have set the counter first.
void TrackManager::ActivateNextWayPoint() {
    if (waypointArray.empty()) return;
    GameObject* gate = waypointArray[static_cast<std::size_t>(waypointCounter)].Get();
    SetDetector(gate, true);
    Paint(gate, activeWaypointColor);
    ActivateSecondNextWayPoint();
}

void TrackManager::ActivateSecondNextWayPoint() {
    if (waypointArray.empty()) return;
    const int count = static_cast<int>(waypointArray.size());
    // The gate after the last is the first: with 4 gates, counter 2 previews gate 3 and counter 3
    // previews gate 0.
    const int next = waypointCounter + 1 == count ? 0 : waypointCounter + 1;
    GameObject* gate = waypointArray[static_cast<std::size_t>(next)].Get();
    SetDetector(gate, false);
    Paint(gate, nextWaypointColor);
}

void TrackManager::DeactivateCurrentWayPoint() {
    if (waypointArray.empty()) return;
    GameObject* gate = waypointArray[static_cast<std::size_t>(waypointCounter)].Get();
    SetDetector(gate, false);
    Paint(gate, inactiveWaypointColor);
}

// The order matters: the old gate is switched off while the counter still points at it, and the
// lap clock and the new gate both read the advanced counter. With 4 gates, passing gate 3 turns it
// off, wraps the counter to 0, ends the lap, then lights gate 0 and previews gate 1.
void TrackManager::PassedThroughThisPoint(GameObject* /*waypoint*/) {
    if (waypointArray.empty()) return;
    DeactivateCurrentWayPoint();
    const int count = static_cast<int>(waypointArray.size());
    waypointCounter = waypointCounter + 1 == count ? 0 : waypointCounter + 1;
    LapTimerMethod();
    ActivateNextWayPoint();
}

// Works on the counter after it has advanced, so 0 means the last gate was just passed and 1 means
// the first was. Other values leave the clock running.
void TrackManager::LapTimerMethod() {
    if (waypointCounter == 0) {
        if (onTrackManagerFinished) onTrackManagerFinished();
        if (myMethod) StopCoroutine(myMethod);
        myMethod = {};
        // A lap counts as best only when strictly shorter, so a tie changes nothing. The starting
        // best of 999 means a lap that long or longer is not kept.
        if (lapTime < bestLapTime) {
            bestLapTime = lapTime;
            if (Text* label = bestLapTime_UI.Get()) label->SetText(LapText(lapTime));
        }
    } else if (waypointCounter == 1) {
        if (GameObject* panel = lapPanel.Get()) panel->SetActive(true);
        myMethod = StartCoroutine(TrackLapTime());
    }
}

// Has no exit of its own and runs until LapTimerMethod stops it through myMethod. lapTime then
// keeps the finished lap's value until the next lap resets it here.
Routine TrackManager::TrackLapTime() {
    lapTime = 0.0f;
    for (;;) {
        co_await WaitForEndOfFrame{};
        lapTime += Time::deltaTime();
        if (Text* label = lapTime_UI.Get()) label->SetText(LapText(lapTime));
    }
}

std::string TrackManager::LapText(float seconds) {
    // 12.5 becomes "12.50 sec" where the number format uses a point. If formatting yields no
    // value, std::to_string supplies six decimals instead.
    return Format::Value(seconds, "f2").value_or(std::to_string(seconds)) + " sec";
}

void TrackManager::LightRangeUpdate() {
    for (const Ref<GameObject>& gate : waypointArray) {
        if (GameObject* lights = Child(gate.Get(), "lights")) {
            for (int i = 0; i < lights->childCount(); ++i) {
                if (auto* light = lights->GetChild(i)->GetComponent<Light>()) light->SetRange(lightRange);
            }
        }
    }
}

void TrackManager::WaypointSoundLevel() {
    for (const Ref<GameObject>& gate : waypointArray) {
        if (GameObject* sound = Child(gate.Get(), "sound")) {
            if (auto* source = sound->GetComponent<AudioSource>()) source->SetVolume(waypointSound);
        }
    }
}

// The new gate becomes the last child, at the track's own origin with no rotation and unit scale,
// so the caller has to place it. It joins waypointArray only at the next FindWayPoints. Returns
// null when no prefab is set.
GameObject* TrackManager::CreateWaypoint() {
    if (!waypointPrefab) return nullptr;
    GameObject* gate = Engine::Get().Instantiate(waypointPrefab, transform());
    gate->transform()->SetLocalPosition(Vector3::Zero());
    gate->transform()->SetLocalRotation(Quaternion::Identity());
    gate->transform()->SetLocalScale(Vector3::One());
    return gate;
}

// Looks up what a pass needs: the track by its object name and the sound beside this detector
// under the same gate. A failed lookup is logged and leaves the reference null, which
// OnTriggerEnter tolerates.
void WaypointDetector::Awake() {
    GameObject* track = GameObject::Find(TrackManager::kName);
    trackManager = track ? track->GetComponent<TrackManager>() : nullptr;
    if (!trackManager) {
        Log::Error(
            "Did not found TrackManager by name, try checking your track manager name. ->"
            " no object named TrackManager carries a TrackManager");
    }
    GameObject* gate = gameObject()->parent();
    Transform* sound = gate ? gate->transform()->Find("sound") : nullptr;
    passSound = sound ? sound->gameObject()->GetComponent<AudioSource>() : nullptr;
    if (!passSound)
        Log::Error("Did not found sound gameobject. -> the gate has no \"sound\" child with a sound source");
    thisCollider = GetComponent<BoxCollider>();
    // The collider has to be a trigger for OnTriggerEnter to be raised and for bodies to drive
    // through the gate.
    if (BoxCollider* box = thisCollider.Get()) box->SetIsTrigger(true);
}

bool WaypointDetector::IsPlayersBody(const Collider& other) {
    // The hero's colliders sit on his limbs and the heroes stand under a group object,
    // so the body counts when it or anything it hangs from is the player; so does the
    // vehicle he is driving (he sits in it with his own colliders off).
    for (GameObject* object = other.gameObject(); object; object = object->parent()) {
        if (object->CompareTag(Tags::kPlayer)) return true;
        // A vehicle counts only while its status is Player, so one in any other state does not
        // advance the track.
        if (auto* state = Peers::On<IVehicleState>(this, object);
            state && state->vehicleStatus == VehicleStatus::Player)
            return true;
    }
    return false;
}

void WaypointDetector::OnTriggerEnter(Collider& other) {
    if (!IsPlayersBody(other)) return;
    if (AudioSource* sound = passSound.Get()) sound->Play();
    if (TrackManager* track = trackManager.Get()) track->PassedThroughThisPoint(gameObject()->parent());
}

// A checkpoint hides itself, while a coin hides its parent and so everything grouped under it. Any
// other tag returns early, so it neither shows the particles nor schedules hiding them.
void Collect_ChecPoints_Coins::OnTriggerEnter(Collider& other) {
    GameObject* touched = other.gameObject();
    if (touched->CompareTag("checkpoint")) {
        touched->SetActive(false);
    } else if (touched->CompareTag("coin")) {
        if (auto* sound = touched->GetComponent<AudioSource>()) sound->Play();
        Log::Info(touched->name());
        if (GameObject* parent = touched->parent()) parent->SetActive(false);
    } else {
        return;
    }
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) {
        if (GameObject* particles = game->Coin_Particles.Get()) particles->SetActive(true);
    }
    Invoke(&Collect_ChecPoints_Coins::Check_Point_Particles_False, 1.0f);
}

void Collect_ChecPoints_Coins::Check_Point_Particles_False() {
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) {
        if (GameObject* particles = game->Coin_Particles.Get()) particles->SetActive(false);
    }
}

void Collect_ChecPoints_Coins::Coin_Particles_False() { Check_Point_Particles_False(); }

// The three lists are matched by index, so each gate needs exactly one of each anchor; a gate
// lacking one would pair later gates' anchors with the wrong curve.
void WaypointRenderer::Draw() {
    if (!lineRenderer) lineRenderer = GetComponent<LineRenderer>();
    startingPoints.clear();
    middlePoints.clear();
    endingPoints.clear();
    for (int i = 0; i < gameObject()->childCount(); ++i) {
        GameObject* gate = gameObject()->GetChild(i);
        for (int j = 0; j < gate->childCount(); ++j) {
            GameObject* anchor = gate->GetChild(j);
            if (anchor->name() == "p0") startingPoints.emplace_back(anchor);
            if (anchor->name() == "pm0") middlePoints.emplace_back(anchor);
            if (anchor->name() == "p1") endingPoints.emplace_back(anchor);
        }
    }
    DrawCurve();
}

void WaypointRenderer::DrawCurve() {
    amountOfFullPaths = static_cast<int>(startingPoints.size());
    const int samples = pointsInAPath > 0 ? pointsInAPath : 0;
    // One flat array holds all the curves, with path k starting at k * samples: 4 paths of 5
    // points give 20 entries, and path 2 starts at 10. A negative pointsInAPath counts as 0.
    positions.assign(static_cast<std::size_t>(samples * amountOfFullPaths), Vector3::Zero());
    for (int i = 0; i < amountOfFullPaths; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (k >= middlePoints.size() || k >= endingPoints.size()) break;
        if (!startingPoints[k] || !middlePoints[k] || !endingPoints[k]) continue;
        const Vector3 p0 = startingPoints[k]->transform()->position();
        const Vector3 pm = middlePoints[k]->transform()->position();
        const Vector3 p1 = endingPoints[k]->transform()->position();
        for (int j = 0; j < samples; ++j) {
            // With 5 samples t takes 0, 0.2, 0.4, 0.6 and 0.8. The weights always add up to 1: at
            // t = 0.4 they are 0.36 for p0, 0.48 for pm and 0.16 for p1, so pm bends the curve
            // without lying on it.
            const float t = static_cast<float>(j) / static_cast<float>(samples);
            const float u = 1.0f - t;
            positions[k * static_cast<std::size_t>(samples) + static_cast<std::size_t>(j)] =
                p0 * (u * u) + pm * (2.0f * u * t) + p1 * (t * t);
        }
    }
    if (LineRenderer* line = lineRenderer.Get()) line->SetPositions(positions);
}

// A missing reference is looked up in one frame and first used in the next. FindWayPoints has to
// come before the other two track calls because they walk the list it rebuilds.
void WaypointeRendererBuilder::Update() {
    if (WaypointRenderer* renderer = waypointRenderer.Get()) {
        renderer->Draw();
    } else {
        waypointRenderer = GetComponent<WaypointRenderer>();
    }
    if (TrackManager* track = trackManager.Get()) {
        track->FindWayPoints();
        track->LightRangeUpdate();
        track->WaypointSoundLevel();
    } else {
        GameObject* object = GameObject::Find(TrackManager::kName);
        trackManager = object ? object->GetComponent<TrackManager>() : nullptr;
    }
}

}  // namespace qv
