/*
 * Builds a beam on a child of the marked object, then decides anew in each LateUpdate whether it
 * shows, from two optional references.
 */
#include "game/world/MarkerBeam.h"

#include "platform/render/LightBeam.h"

namespace qv {

Color MarkerBeam::ColorOf(Kind kind) {
    switch (kind) {
        case Kind::LevelTarget: return {0.75f, 0.35f, 1.0f, 0.8f};
        case Kind::Mission: return {1.0f, 0.75f, 0.1f, 0.7f};
        case Kind::Fight: return {1.0f, 0.2f, 0.15f, 0.7f};
        case Kind::Helicopter: return {0.2f, 0.85f, 1.0f, 0.7f};
    }
    return Color::White();
}

MarkerBeam* MarkerBeam::Add(GameObject* marked, Kind kind, GameObject* onlyWith) {
    GameObject* object = GameObject::Create("Beam", marked->transform());
    object->transform()->SetLocalPosition(Vector3::Zero());
    auto* beam = object->AddComponent<LightBeam>();
    beam->SetColor(ColorOf(kind));
    beam->SetHeight(kHeight);
    auto* marker = object->AddComponent<MarkerBeam>();
    marker->onlyWith = onlyWith;
    marker->m_beam = beam;
    // Settles visibility at once instead of waiting for the next update, so onlyWith and m_beam
    // must be set first. A hideWhileEnabled set by the caller afterwards counts from the next
    // LateUpdate.
    marker->LateUpdate();
    return marker;
}

bool MarkerBeam::shown() const {
    const LightBeam* beam = m_beam.Get();
    return beam && beam->visible() && beam->IsDrawn();
}

void MarkerBeam::LateUpdate() {
    LightBeam* beam = m_beam.Get();
    if (!beam) return;
    // An empty reference leaves this true; when both are set, both must allow the beam.
    bool show = true;
    if (const GameObject* world = onlyWith.Get()) show = world->activeInHierarchy();
    if (const Component* user = hideWhileEnabled.Get()) show = show && !user->enabled();
    beam->SetVisible(show);
}

}  // namespace qv
