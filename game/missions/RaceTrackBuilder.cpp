#include "game/missions/RaceTrackBuilder.h"

#include <cmath>
#include <limits>
#include <string>

#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/missions/TrackManager.h"
#include "game/world/CityLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr float kGateWidth = 14.0f;
constexpr float kGateHeight = 6.0f;
const Color kActive(0.1f, 1.0f, 0.95f);
const Color kNext(1.0f, 0.55f, 0.05f);
const Color kPassed(0.25f, 0.2f, 0.45f);

GameObject* BuildGate(Transform* track, int index, Vector3 at, Vector3 towards, Vector3 along) {
    GameObject* gate = GameObject::Create("Gate_" + std::to_string(index), track);
    gate->transform()->SetPosition(at);
    // The frame stands across its own road.
    Vector3 ahead = along;
    ahead.y = 0.0f;
    if (ahead.SqrMagnitude() > 1e-4f) gate->transform()->SetRotation(Quaternion::LookRotation(ahead.Normalized()));

    // The pipes share one material, so painting the bar paints the whole frame.
    auto neon = Material::Create(ShaderKind::Standard, "Neon_" + std::to_string(index));
    neon->SetColor("_Color", kPassed);
    neon->SetColor("_EmissionColor", kPassed);
    GameObject* pipes = PropBuilder::Part(gate->transform(), "NeonPipes", PrimitiveType::Cylinder,
                                          {0.0f, kGateHeight, 0.0f}, {0.35f, 0.5f * kGateWidth, 0.35f}, neon);
    pipes->transform()->SetLocalRotation(Quaternion::Euler({0.0f, 0.0f, 90.0f}));
    for (float side : {-1.0f, 1.0f}) {
        PropBuilder::Part(gate->transform(), "Pipe", PrimitiveType::Cylinder,
                          {side * 0.5f * kGateWidth, 0.5f * kGateHeight, 0.0f}, {0.35f, 0.5f * kGateHeight, 0.35f},
                          neon);
    }

    GameObject* detector = GameObject::Create("Detector", gate->transform());
    detector->transform()->SetLocalPosition({0.0f, 0.5f * kGateHeight, 0.0f});
    detector->AddComponent<BoxCollider>()->SetSize({kGateWidth, kGateHeight, 2.0f});
    detector->AddComponent<WaypointDetector>();

    GameObject* lights = GameObject::Create("lights", gate->transform());
    for (float side : {-1.0f, 1.0f}) {
        GameObject* lamp = GameObject::Create("light", lights->transform());
        lamp->transform()->SetLocalPosition({side * 0.5f * kGateWidth, kGateHeight - 0.5f, 0.0f});
        auto* light = lamp->AddComponent<Light>();
        light->SetType(LightType::Point);
        light->SetColor(kPassed);
        light->SetIntensity(2.0f);
        light->SetRange(10.0f);
    }

    GameObject* sound = GameObject::Create("sound", gate->transform());
    auto* source = sound->AddComponent<AudioSource>();
    source->SetClip(Sounds::Coin());
    source->SetPlayOnAwake(false);
    source->SetSpatialBlend(1.0f);

    // Curve anchors: from this gate, bending through the midpoint, to the next.
    GameObject::Create("p0", gate->transform())->transform()->SetPosition(at + Vector3(0.0f, 0.3f, 0.0f));
    GameObject::Create("pm0", gate->transform())
        ->transform()
        ->SetPosition(Vector3::Lerp(at, towards, 0.5f) + Vector3(0.0f, 0.3f, 0.0f));
    GameObject::Create("p1", gate->transform())->transform()->SetPosition(towards + Vector3(0.0f, 0.3f, 0.0f));
    return gate;
}

}  // namespace

std::vector<Vector3> RaceTrackBuilder::GatePlaces(const CityLayout& layout, Vector3 near) {
    // The loop runs round the two-by-two blocks whose south-west junction is nearest
    // `near`: eight roads, a gate in the middle of each.
    int bestX = -1;
    int bestZ = -1;
    float best = std::numeric_limits<float>::max();
    for (int z = 0; z + 2 < layout.junctionsZ; ++z) {
        for (int x = 0; x + 2 < layout.junctionsX; ++x) {
            const int j = layout.JunctionAt(x, z);
            if (j < 0) continue;
            const Vector3 d = layout.junctions[static_cast<std::size_t>(j)].position - near;
            const float dist = d.x * d.x + d.z * d.z;
            if (dist < best) {
                best = dist;
                bestX = x;
                bestZ = z;
            }
        }
    }
    std::vector<Vector3> gates;
    if (bestX < 0) return gates;
    // Junctions round the loop, anticlockwise seen from above: east along the south
    // edge, north along the east edge, west along the north edge, south along the west.
    const int loop[8][2] = {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}};
    for (int i = 0; i < 8; ++i) {
        const int a = layout.JunctionAt(bestX + loop[i][0], bestZ + loop[i][1]);
        const int b = layout.JunctionAt(bestX + loop[(i + 1) % 8][0], bestZ + loop[(i + 1) % 8][1]);
        if (a < 0 || b < 0) continue;
        const Vector3 pa = layout.junctions[static_cast<std::size_t>(a)].position;
        const Vector3 pb = layout.junctions[static_cast<std::size_t>(b)].position;
        gates.push_back(Vector3::Lerp(pa, pb, 0.5f) + Vector3(0.0f, layout.roadLevel, 0.0f));
    }
    return gates;
}

TrackManager* RaceTrackBuilder::Build(const std::vector<Vector3>& gates, GameObject* hud) {
    // Built switched off, so that every gate's detector finds the finished track when
    // the whole thing wakes together.
    GameObject* root = GameObject::Create(TrackManager::kName);
    root->SetActive(false);
    const int count = static_cast<int>(gates.size());
    for (int i = 0; i < count; ++i) {
        const Vector3 at = gates[static_cast<std::size_t>(i)];
        const Vector3 next = gates[static_cast<std::size_t>((i + 1) % count)];
        const Vector3 prev = gates[static_cast<std::size_t>((i + count - 1) % count)];
        // A gate's road runs towards the next gate when both lie on one street, else
        // on from the previous gate (the track turns a corner after this gate).
        const bool sameStreet = std::fabs(next.x - at.x) < 0.5f || std::fabs(next.z - at.z) < 0.5f;
        BuildGate(root->transform(), i, at, next, sameStreet || count < 3 ? next - at : at - prev);
    }
    auto* track = root->AddComponent<TrackManager>();
    track->activeWaypointColor = kActive;
    track->nextWaypointColor = kNext;
    track->inactiveWaypointColor = kPassed;
    track->lightRange = 14.0f;
    track->waypointSound = 0.6f;

    auto* line = root->AddComponent<LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetLoop(true);
    line->SetWidth(0.6f, 0.6f);
    line->SetStartColor(Color(0.1f, 1.0f, 0.95f, 0.7f));
    line->SetEndColor(Color(1.0f, 0.3f, 0.9f, 0.7f));
    root->AddComponent<WaypointRenderer>()->lineRenderer = line;
    root->AddComponent<WaypointeRendererBuilder>()->trackManager = track;

    if (hud) {
        Image* panel =
            UiFactory::Image(hud, "Race_Times", UiPlace::At(UiAnchor::TopRight, {-20.0f, -120.0f}, {240.0f, 84.0f}), {},
                             Color(0.03f, 0.05f, 0.1f, 0.7f));
        UiFactory::Text(panel, "Lap_Label", UiPlace::At(UiAnchor::TopLeft, {10.0f, -4.0f}, {80.0f, 36.0f}), "LAP", 22,
                        TextAnchor::MiddleLeft, kActive);
        UiFactory::Text(panel, "Best_Label", UiPlace::At(UiAnchor::BottomLeft, {10.0f, 4.0f}, {80.0f, 36.0f}), "BEST",
                        22, TextAnchor::MiddleLeft, kNext);
        track->lapTime_UI =
            UiFactory::Text(panel, "Lap_Time", UiPlace::At(UiAnchor::TopRight, {-10.0f, -4.0f}, {140.0f, 36.0f}),
                            TrackManager::LapText(0.0f), 24, TextAnchor::MiddleRight);
        track->bestLapTime_UI =
            UiFactory::Text(panel, "Best_Lap", UiPlace::At(UiAnchor::BottomRight, {-10.0f, 4.0f}, {140.0f, 36.0f}),
                            "--", 24, TextAnchor::MiddleRight);
        // Shown from the first lap on; until then the track is just lights in the street.
        panel->gameObject()->SetActive(false);
        track->lapPanel = panel->gameObject();
    }
    root->SetActive(true);
    return track;
}

}  // namespace qv
