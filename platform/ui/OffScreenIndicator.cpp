/*
 * Keeps a fixed pool of arrow objects and points them at the nearest off-screen targets. Start
 * builds the pool; each LateUpdate gathers the targets for which Place finds an edge position,
 * sorts them by distance and hands them to the slots in order. Slots left over are hidden, which
 * is also how all arrows vanish without an active camera.
 */
#include "platform/ui/OffScreenIndicator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiArrow.h"
#include "platform/ui/UiScreen.h"

namespace qv {

// Size, colour and the number of arrows are read once here. Both lists grow together, so one index
// serves an arrow and its target.
void OffScreenIndicator::Start() {
    const int count = std::max(0, maxArrows);
    for (int i = 0; i < count; ++i) {
        GameObject* arrow = GameObject::Create("Arrow_" + std::to_string(i), transform());
        auto* rect = arrow->AddComponent<RectTransform>();
        rect->sizeDelta = arrowSize;
        arrow->AddComponent<UiArrow>()->color = color;
        arrow->SetActive(false);
        m_arrows.emplace_back(arrow);
        m_pointing.emplace_back();
    }
}

GameObject* OffScreenIndicator::Arrow(std::size_t i) const { return i < m_arrows.size() ? m_arrows[i].Get() : nullptr; }

GameObject* OffScreenIndicator::Pointing(std::size_t i) const {
    const GameObject* arrow = Arrow(i);
    return arrow && arrow->activeSelf() ? m_pointing[i].Get() : nullptr;
}

// Returns false and leaves placement untouched when the target is on screen. Otherwise the way
// from the centre is scaled to the first edge it meets. With aspect 2, margin 0.06 and way (2,
// 0.5), the half extents are 0.94 and 0.44, the scales 0.47 and 0.88; 0.47 wins, giving the
// position (0.97, 0.735) and an angle of about 76 degrees.
bool OffScreenIndicator::Place(const Camera& camera, const Vector3& world, int width, int height, float margin,
                               Placement& placement) {
    if (width <= 0 || height <= 0) return false;
    const Vector3 viewport = camera.WorldToViewportPoint(world, width, height);
    const bool ahead = viewport.z > 0.0f;
    if (ahead && viewport.x >= 0.0f && viewport.x <= 1.0f && viewport.y >= 0.0f && viewport.y <= 1.0f) return false;
    const float aspect = camera.aspect(width, height);
    // The way to the target from the middle of the screen, in units of the screen's height.
    Vector2 way{(viewport.x - 0.5f) * aspect, viewport.y - 0.5f};
    if (!ahead) {
        // Behind the camera the projection mirrors; the camera's own axes tell the turn.
        const Vector3 local = camera.transform()->InverseTransformPoint(world);
        way = {local.x, local.y};
        // A target straight behind has no sideways direction, so the arrow points right instead of
        // scaling a zero vector.
        if (way.SqrMagnitude() < 1e-8f) way = {1.0f, 0.0f};
    }
    // The shorter side in units of screen height: 1 in landscape, the aspect in portrait, so the
    // margin is equally wide on both axes.
    const float shorter = std::min(aspect, 1.0f);
    const float halfX = std::max(0.5f * aspect - margin * shorter, 0.0f);
    const float halfY = std::max(0.5f - margin * shorter, 0.0f);
    // A way with almost no x never meets a side edge; the huge scale leaves the choice to sy.
    const float sx = std::fabs(way.x) > 1e-9f ? halfX / std::fabs(way.x) : std::numeric_limits<float>::max();
    const float sy = std::fabs(way.y) > 1e-9f ? halfY / std::fabs(way.y) : std::numeric_limits<float>::max();
    const float scale = std::min(sx, sy);
    // Dividing x by the aspect turns height units back into a share of the width.
    placement.at = {0.5f + way.x * scale / aspect, 0.5f + way.y * scale};
    // x comes before y so that 0 is up and angles grow clockwise.
    placement.angle = std::atan2(way.x, way.y) * Mathf::kRad2Deg;
    return true;
}

void OffScreenIndicator::LateUpdate() {
    const Camera* view = camera.Get();
    struct Shown {
        GameObject* target;
        float metres;
        Placement placement;
    };
    std::vector<Shown> shown;
    if (view && view->isActiveAndEnabled()) {
        const int width = static_cast<int>(std::lround(UiScreen::width()));
        const int height = static_cast<int>(std::lround(UiScreen::height()));
        const Vector3 eye = view->transform()->position();
        for (const Ref<GameObject>& ref : targets) {
            GameObject* target = ref.Get();
            if (!target || !target->activeInHierarchy()) continue;
            const Vector3 at = target->transform()->position();
            Placement placement;
            if (Place(*view, at, width, height, edgeMargin, placement)) {
                shown.push_back({target, Vector3::Distance(eye, at), placement});
            }
        }
    }
    // A stable sort keeps equally distant targets in list order, so their arrows do not swap slots
    // between frames.
    std::stable_sort(shown.begin(), shown.end(), [](const Shown& a, const Shown& b) { return a.metres < b.metres; });
    for (std::size_t i = 0; i < m_arrows.size(); ++i) {
        GameObject* arrow = m_arrows[i].Get();
        if (!arrow) continue;
        const bool on = i < shown.size();
        m_pointing[i] = on ? shown[i].target : nullptr;
        if (on) {
            auto* rect = arrow->GetComponent<RectTransform>();
            // Both anchors on the viewport share, with a centred pivot and no offset, put the
            // arrow's middle there; this relies on the parent filling the screen.
            rect->anchorMin = rect->anchorMax = shown[i].placement.at;
            rect->pivot = {0.5f, 0.5f};
            rect->anchoredPosition = {};
            arrow->GetComponent<UiArrow>()->angle = shown[i].placement.angle;
        }
        if (arrow->activeSelf() != on) arrow->SetActive(on);
    }
}

}  // namespace qv
