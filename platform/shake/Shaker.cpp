/*
 * Keeps one process-wide list of handles to camera shakers and starts a preset on those still
 * alive. Both shake calls check the preset once, walk the list that Registered returns, and count
 * the shakers whose Shake call reported true. The walk uses a copy, so the list can change during
 * it without upsetting the loop.
 */
#include "platform/shake/Shaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "platform/shake/CameraShaker.h"

namespace qv {
namespace {

// Weak handles, so a shaker that went without being disabled is simply skipped.
std::vector<Ref<CameraShaker>>& List() {
    // Built on first use, so registering does not depend on the order in which other statics are
    // initialised.
    static std::vector<Ref<CameraShaker>> list;
    return list;
}

bool Playable(const ShakePreset& preset) {
    const std::string problem = preset.Problem();
    if (problem.empty()) return true;
    Log::Warning("Camera shake preset: " + problem + "; fix the preset, nothing shakes");
    return false;
}

}  // namespace

std::vector<CameraShaker*> Shaker::Registered() {
    auto& list = List();
    // Dead handles go first, so the pointers copied out below are not null. They are plain
    // pointers: use them at once rather than storing them.
    std::erase_if(list, [](const Ref<CameraShaker>& r) { return !r; });
    std::vector<CameraShaker*> out;
    out.reserve(list.size());
    for (const Ref<CameraShaker>& r : list) out.push_back(r.Get());
    return out;
}

void Shaker::Register(CameraShaker* shaker) {
    if (!shaker) return;
    auto& list = List();
    const bool known =
        std::any_of(list.begin(), list.end(), [shaker](const Ref<CameraShaker>& r) { return r.Get() == shaker; });
    // A second entry for the same shaker would make it shake twice for one call.
    if (!known) list.emplace_back(shaker);
}

void Shaker::Unregister(CameraShaker* shaker) {
    std::erase_if(List(), [shaker](const Ref<CameraShaker>& r) { return !r || r.Get() == shaker; });
}

int Shaker::ShakeAll(const ShakePreset& preset) {
    if (!Playable(preset)) return 0;
    int count = 0;
    for (CameraShaker* s : Registered()) {
        if (s->Shake(preset)) ++count;
    }
    return count;
}

int Shaker::ShakeAllFromPoint(const ShakePreset& preset, const Vector3& worldPoint, float fadeDistance) {
    if (!(fadeDistance > 0.0f) || !std::isfinite(fadeDistance)) {
        Log::Warning("Camera shake from a point: fade distance " + std::to_string(fadeDistance) +
                     " must be above 0; set it to how far the shake reaches, nothing shakes");
        return 0;
    }
    if (!Playable(preset)) return 0;
    int count = 0;
    for (CameraShaker* s : Registered()) {
        const float distance = Vector3::Distance(s->transform()->position(), worldPoint);
        // With a fade distance of 10, a shaker 4 away gets 0.6, and one 12 away gets -0.2 and is
        // skipped.
        const float scale = 1.0f - distance / fadeDistance;
        if (scale > 0.0f && s->Shake(preset, scale)) ++count;
    }
    return count;
}

}  // namespace qv
