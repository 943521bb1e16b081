#pragma once
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/shake/ShakePreset.h"

namespace qv {

class CameraShaker;

/// The registry of enabled camera shakers, and shakes for all of them at once.
/// Each shaker gets its own shake instance with its own noise.
class Shaker {
public:
    /// Plays `preset` once on every registered shaker; returns how many shake.
    /// A preset that cannot play is logged and shakes nothing.
    static int ShakeAll(const ShakePreset& preset);
    /// Like ShakeAll, with each shaker's strength scaled by 1 - distance / `fadeDistance`
    /// from `worldPoint` to the shaker; shakers that far away or farther do not shake.
    /// A `fadeDistance` that is not above 0 is logged and shakes nothing.
    static int ShakeAllFromPoint(const ShakePreset& preset, const Vector3& worldPoint, float fadeDistance);

    /// Enabled shakers in the order they were enabled.
    static std::vector<CameraShaker*> Registered();
    /// Called by CameraShaker when it is enabled and disabled.
    static void Register(CameraShaker* shaker);
    static void Unregister(CameraShaker* shaker);
};

}  // namespace qv
