#include "game/core/LevelTargetMarkers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/world/MarkerBeam.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiScreen.h"

namespace qv {
namespace {

constexpr Vector2 kTagSize{120.0f, 44.0f};

}  // namespace

void LevelTargetMarkers::Start() {
    const Color color = MarkerBeam::ColorOf(MarkerBeam::Kind::LevelTarget);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Image* tag =
            UiFactory::Image(gameObject(), "Target_Marker_" + std::to_string(i),
                             UiPlace::At(UiAnchor::Center, {}, kTagSize), {}, Color(0.05f, 0.02f, 0.1f, 0.75f));
        UiFactory::Image(tag, "Stripe", UiPlace::Stretch({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {8.0f, 0.0f}), {},
                         Color(color.r, color.g, color.b, 1.0f));
        UiFactory::Text(tag, "Text", UiPlace::Fill(4.0f), "", 24, TextAnchor::MiddleCenter,
                        Color(color.r, color.g, color.b, 1.0f));
        tag->gameObject()->SetActive(false);
        m_markers.emplace_back(tag->gameObject());
    }
}

GameObject* LevelTargetMarkers::Marker(std::size_t i) const {
    return i < m_markers.size() ? m_markers[i].Get() : nullptr;
}

bool LevelTargetMarkers::OffScreenEdge(const Vector3& local, const Vector3& viewport, Vector2& edge) {
    Vector2 d;
    if (local.z > 0.0f) {
        if (viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) return false;
        d = {viewport.x - 0.5f, viewport.y - 0.5f};
    } else {
        // Behind the camera the view's projection turns round; the side to turn to is
        // the point's side in the camera's space, and straight behind counts as below.
        d = {local.x, local.y};
        if (std::abs(d.x) < 1e-4f && std::abs(d.y) < 1e-4f) d = {0.0f, -1.0f};
        if (std::abs(d.x) < 1e-4f * std::abs(d.y)) d.y = -std::abs(d.y);
    }
    const float half = 0.5f - kEdgeMargin;
    const float sx = std::abs(d.x) > 1e-6f ? half / std::abs(d.x) : 1e9f;
    const float sy = std::abs(d.y) > 1e-6f ? half / std::abs(d.y) : 1e9f;
    const float s = std::min(sx, sy);
    edge = {0.5f + d.x * s, 0.5f + d.y * s};
    return true;
}

void LevelTargetMarkers::LateUpdate() {
    const GameObject* world = onlyWith.Get();
    const bool inPlay = !world || world->activeInHierarchy();
    const Camera* camera = inPlay ? Camera::main() : nullptr;
    const float width = UiScreen::width();
    const float height = UiScreen::height();
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        GameObject* tag = m_markers[i].Get();
        if (!tag) continue;
        const GameObject* target = i < targets.size() ? targets[i].Get() : nullptr;
        if (!camera || !target || !target->activeInHierarchy()) {
            if (tag->activeSelf()) tag->SetActive(false);
            continue;
        }
        Place(i, *camera, width, height);
    }
}

void LevelTargetMarkers::Place(std::size_t i, const Camera& camera, float width, float height) {
    GameObject* tag = m_markers[i].Get();
    const GameObject* target = targets[i].Get();
    // The middle of the crate.
    const Vector3 at = target->transform()->position() + Vector3(0.0f, 0.6f, 0.0f);
    const Vector3 local = camera.transform()->InverseTransformPoint(at);
    const Vector3 viewport =
        camera.WorldToViewportPoint(at, static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
    Vector2 edge;
    if (!OffScreenEdge(local, viewport, edge)) {
        if (tag->activeSelf()) tag->SetActive(false);
        return;
    }
    auto* rect = tag->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = edge;
    rect->anchoredPosition = {};
    const int metres = static_cast<int>(
        std::lround(Vector3::Distance(camera.transform()->position(), target->transform()->position())));
    const bool sideways = std::abs(edge.x - 0.5f) >= std::abs(edge.y - 0.5f);
    const char* arrow = sideways ? (edge.x < 0.5f ? "<" : ">") : (edge.y < 0.5f ? "v" : "^");
    if (Transform* text = tag->transform()->Find("Text")) {
        if (auto* label = text->gameObject()->GetComponent<Text>()) {
            const bool before = edge.x < 0.5f && sideways;
            label->SetText(before ? std::string(arrow) + " " + std::to_string(metres) + " m"
                                  : std::to_string(metres) + " m " + arrow);
        }
    }
    if (!tag->activeSelf()) tag->SetActive(true);
}

}  // namespace qv
