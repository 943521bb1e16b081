/*
 * Builds one hidden tag per target in Start, then on each LateUpdate gathers the live targets that
 * OffScreen reports out of view, sorts them by distance and hands out the edge slots. Tag i
 * belongs to targets[i] throughout, so `targets` has to be filled before Start and keep its order
 * afterwards. Tags that win no slot are hidden at the end of the same pass.
 */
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

constexpr Vector2 kTagSize{124.0f, 38.0f};

struct Shown {
    std::size_t index;
    float metres;
    LevelTargetMarkers::Side side;
    char arrow;
};

}  // namespace

void LevelTargetMarkers::Start() {
    const Color color = MarkerBeam::ColorOf(MarkerBeam::Kind::LevelTarget);
    const Color solid(color.r, color.g, color.b, 1.0f);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Image* tag =
            UiFactory::Image(gameObject(), "Target_Marker_" + std::to_string(i),
                             UiPlace::At(UiAnchor::Center, {}, kTagSize), {}, Color(0.05f, 0.02f, 0.1f, 0.75f));
        UiFactory::Image(tag, "Stripe", UiPlace::Stretch({0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.0f}, {6.0f, 0.0f}), {},
                         solid);
        UiFactory::Text(tag, "Text", UiPlace::Fill(3.0f), "", 22, TextAnchor::MiddleCenter, solid);
        tag->gameObject()->SetActive(false);
        m_markers.emplace_back(tag->gameObject());
    }
}

GameObject* LevelTargetMarkers::Marker(std::size_t i) const {
    return i < m_markers.size() ? m_markers[i].Get() : nullptr;
}

// `side` and `arrow` are written only when the result is true; on false they keep the caller's
// values.
bool LevelTargetMarkers::OffScreen(const Vector3& local, const Vector3& viewport, Side& side, char& arrow) {
    const bool ahead = local.z > 0.0f;
    // The margin narrows the width only: at 0.08, a point with x 0.05 counts as out of view, while
    // y may use the full 0 to 1. The depth test is needed because a point behind the camera can
    // still project to an x inside the range.
    const bool acrossInView = ahead && viewport.x >= kViewMargin && viewport.x <= 1.0f - kViewMargin;
    if (acrossInView && viewport.y >= 0.0f && viewport.y <= 1.0f) return false;
    if (acrossInView) {
        // Only above or below the view: the player looks up or down, not round.
        side = viewport.x < 0.5f ? Side::Left : Side::Right;
        arrow = viewport.y > 1.0f ? '^' : 'v';
        return true;
    }
    // Beside or behind: turn towards the side the point lies on (straight behind: right).
    side = local.x < 0.0f ? Side::Left : Side::Right;
    arrow = side == Side::Left ? '<' : '>';
    return true;
}

void LevelTargetMarkers::LateUpdate() {
    const GameObject* world = onlyWith.Get();
    // An unset `onlyWith` sets no condition. A null camera leaves `shown` empty, so the last loop
    // hides the tags.
    const Camera* camera = !world || world->activeInHierarchy() ? Camera::main() : nullptr;
    std::vector<Shown> shown;
    if (camera) {
        const int width = static_cast<int>(std::lround(UiScreen::width()));
        const int height = static_cast<int>(std::lround(UiScreen::height()));
        const Vector3 eye = camera->transform()->position();
        for (std::size_t i = 0; i < m_markers.size() && i < targets.size(); ++i) {
            const GameObject* target = targets[i].Get();
            if (!target || !target->activeInHierarchy()) continue;
            // The middle of the crate.
            const Vector3 at = target->transform()->position() + Vector3(0.0f, 0.6f, 0.0f);
            Shown s{i, Vector3::Distance(eye, target->transform()->position()), Side::Right, '>'};
            if (OffScreen(camera->transform()->InverseTransformPoint(at),
                          camera->WorldToViewportPoint(at, width, height), s.side, s.arrow)) {
                shown.push_back(s);
            }
        }
    }
    // Stable, so targets at equal distances keep the level's order and their tags do not swap
    // slots.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.metres < b.metres; });
    std::vector<bool> placed(m_markers.size(), false);
    int used[2] = {0, 0};
    for (const Shown& s : shown) {
        // A reference, so the increment below advances this side's own count: a fourth target on
        // the left is skipped while the right can still take its three.
        int& slot = used[s.side == Side::Left ? 0 : 1];
        if (slot >= kSlots) continue;
        GameObject* tag = m_markers[s.index].Get();
        if (!tag) continue;
        const bool left = s.side == Side::Left;
        auto* rect = tag->GetComponent<RectTransform>();
        // Anchor and pivot share an edge, so a tag grows inwards: the nearest on the left starts
        // at x 0.015, y 0.56, the nearest on the right ends at x 0.985, y 0.82.
        const Vector2 at{left ? kEdgeMargin : 1.0f - kEdgeMargin, (left ? kLeftSlots : kRightSlots)[slot]};
        rect->anchorMin = rect->anchorMax = at;
        rect->pivot = {left ? 0.0f : 1.0f, 0.5f};
        rect->anchoredPosition = {};
        ++slot;
        const std::string metres = std::to_string(static_cast<int>(std::lround(s.metres))) + " m";
        const std::string arrow(1, s.arrow);
        if (Transform* text = tag->transform()->Find("Text")) {
            if (auto* label = text->gameObject()->GetComponent<Text>()) {
                label->SetText(left ? arrow + " " + metres : metres + " " + arrow);
            }
        }
        if (!tag->activeSelf()) tag->SetActive(true);
        placed[s.index] = true;
    }
    for (std::size_t i = 0; i < m_markers.size(); ++i) {
        GameObject* tag = m_markers[i].Get();
        if (tag && !placed[i] && tag->activeSelf()) tag->SetActive(false);
    }
}

}  // namespace qv
