/*
 * Works out which canvases are drawn, in what order and at what scale. Canvases enter a shared
 * registry in OnEnable and leave it in OnDisable, and RootCanvasesInDrawOrder filters and sorts
 * that registry on each call. RootFrame turns a screen size into the layout frame, dividing by the
 * result of scaleFactor, which therefore has to be finite and above zero on every path.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace qv {
namespace {

// Enabled canvases, kept so pointer routing and drawing never search the scene.
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

// Scene index, then sibling indices from the root down: compares as scene order.
std::vector<int> SceneOrderKey(const GameObject& object) {
    std::vector<int> key;
    // Collected from the object up to its root, with the scene index last, then reversed. Sibling
    // 1 under root 3 in scene 0 gives {0, 3, 1}. A scene that is not in the loaded list gets the
    // list's size as its index and sorts after the loaded ones.
    for (const GameObject* o = &object; o; o = o->parent()) key.push_back(o->transform()->GetSiblingIndex());
    const std::vector<Scene*> scenes = Engine::Get().LoadedScenes();
    const auto it = std::find(scenes.begin(), scenes.end(), object.scene());
    key.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
    if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
        return constantScaleFactor > 0.0f && std::isfinite(constantScaleFactor) ? constantScaleFactor : 1.0f;
    }
    // Written as negated comparisons so that NaN also ends up here.
    if (!(screenWidth > 0.0f) || !(screenHeight > 0.0f) || !(referenceResolution.x > 0.0f) ||
        !(referenceResolution.y > 0.0f)) {
        return 1.0f;
    }
    const float match = std::isnan(matchWidthOrHeight) ? 0.0f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // A 2560x720 screen on a 1280x720 reference has logs 1 and 0; match 0.5 gives 2^0.5, about
    // 1.41.
    const float logWidth = std::log2(screenWidth / referenceResolution.x);
    const float logHeight = std::log2(screenHeight / referenceResolution.y);
    const float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    return std::isfinite(scale) && scale > 0.0f ? scale : 1.0f;
}

bool Canvas::isRootCanvas() const {
    const GameObject* parent = gameObject()->parent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

LayoutFrame Canvas::RootFrame(float screenWidth, float screenHeight) const {
    LayoutFrame frame;
    if (renderMode == CanvasRenderMode::WorldSpace) {
        const RectTransform* rt = GetComponent<RectTransform>();
        const Vector2 size =
            rt && rt->sizeDelta.x > 0.0f && rt->sizeDelta.y > 0.0f ? rt->sizeDelta : referenceResolution;
        frame.local = {0.0f, 0.0f, size.x, size.y};
        frame.screenHeight = size.y;
        return frame;
    }
    const float scale = scaleFactor(screenWidth, screenHeight);
    frame.local = {0.0f, 0.0f, std::max(screenWidth, 0.0f) / scale, std::max(screenHeight, 0.0f) / scale};
    frame.canvasScale = scale;
    frame.screenHeight = std::max(screenHeight, 0.0f);
    return frame;
}

std::vector<Canvas*> Canvas::RootCanvasesInDrawOrder() {
    std::vector<std::pair<std::pair<int, std::vector<int>>, Canvas*>> keyed;
    // Dead references have to go first, because the loop dereferences each entry unchecked.
    std::erase_if(Registry(), [](const Ref<Canvas>& c) { return !c; });
    for (const Ref<Canvas>& ref : Registry()) {
        Canvas* c = ref.Get();
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        keyed.push_back({{c->sortingOrder, SceneOrderKey(*c->gameObject())}, c});
    }
    // Only the keys are compared: sortingOrder first, then the scene path element by element,
    // where a shorter path sorts before the paths that extend it.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Canvas*> out;
    out.reserve(keyed.size());
    for (const auto& k : keyed) out.push_back(k.second);
    return out;
}

void Canvas::OnEnable() {
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return !c || c == this; });
}

}  // namespace qv
