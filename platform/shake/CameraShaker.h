#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/RandomStream.h"
#include "platform/math/Vector3.h"
#include "platform/shake/ShakeInstance.h"
#include "platform/shake/ShakePreset.h"

namespace qv {

/// Shakes the object it sits on: a camera, or better a pivot just above it, so
/// the camera's own follow logic is left alone. While enabled it is registered
/// with Shaker, which can shake every camera at once.
///
/// Each LateUpdate: shakes that are over are dropped; if none is left the rest
/// pose is put back (once) and the transform is left alone from then on.
/// Otherwise the sum of the shakes' offsets is written around the rest pose:
/// position along the rest pose's own axes, rotation after it. If other code
/// moved the object since the last frame, where it put it becomes the new rest
/// pose (position and rotation each on their own). Shakes then age by the
/// frame's game time, so they stand still at time scale 0 unless the shaker
/// runs on real time. Disabling drops every shake and puts the rest pose back.
class CameraShaker : public Component {
public:
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

    /// Plays `preset` once on this shaker as a shake of its own, both strengths
    /// times `strengthScale`. False, and nothing plays, when the shaker is not
    /// enabled, the preset cannot play (logged) or the scale is not above 0.
    bool Shake(const ShakePreset& preset, float strengthScale = 1.0f);
    /// Ends every shake now and puts the rest pose back.
    void StopAll();
    int activeShakeCount() const { return static_cast<int>(m_shakes.size()); }

    bool useUnscaledTime() const { return m_useUnscaledTime; }
    void SetUseUnscaledTime(bool unscaled) { m_useUnscaledTime = unscaled; }
    /// Restarts the noise: shakes started after this jitter the same way for the same seed.
    void SetSeed(std::uint32_t seed) { m_noise.InitState(seed); }

    /// Local position and rotation the shakes are written around (while shaking).
    const Vector3& restPosition() const { return m_restPosition; }
    const Quaternion& restRotation() const { return m_restRotation; }

private:
    void AdoptOutsideMoves();
    void RestoreRest();

    bool m_useUnscaledTime = false;
    RandomStream m_noise{RandomStream::kDefaultSeed};
    std::vector<ShakeInstance> m_shakes;

    /// True while the transform holds an offset pose that this shaker wrote.
    bool m_offsetWritten = false;
    Vector3 m_restPosition{};
    Quaternion m_restRotation = Quaternion::Identity();
    Vector3 m_writtenPosition{};
    Quaternion m_writtenRotation = Quaternion::Identity();
};

}  // namespace qv
