/*
 * Adds shake offsets to a transform while remembering the rest pose beneath them. Shake captures
 * that pose and adds an instance; LateUpdate writes the rest pose plus the summed offsets and
 * records what it wrote. The recorded pose is how later calls tell this shaker's own writes from
 * moves by other code. m_offsetWritten says whether that record is current.
 */
#include "platform/shake/CameraShaker.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Transform.h"
#include "platform/services/Log.h"
#include "platform/shake/Shaker.h"
#include "platform/time/Time.h"

namespace qv {

void CameraShaker::OnEnable() { Shaker::Register(this); }

void CameraShaker::OnDisable() {
    Shaker::Unregister(this);
    StopAll();
}

bool CameraShaker::Shake(const ShakePreset& preset, float strengthScale) {
    if (!isActiveAndEnabled()) return false;
    if (const std::string problem = preset.Problem(); !problem.empty()) {
        Log::Warning("CameraShaker on '" + name() + "': shake preset " + problem + "; fix the preset, nothing shakes");
        return false;
    }
    // Written as a negated comparison so that NaN is refused too.
    if (!(strengthScale > 0.0f) || !std::isfinite(strengthScale)) return false;
    // With a shake already running, the transform may hold an offset pose; capturing that as the
    // rest pose would leave the object displaced afterwards.
    if (m_shakes.empty() && !m_offsetWritten) {
        m_restPosition = transform()->localPosition();
        m_restRotation = transform()->localRotation();
    }
    m_shakes.emplace_back(preset, strengthScale, m_noise);
    return true;
}

void CameraShaker::StopAll() {
    m_shakes.clear();
    RestoreRest();
}

void CameraShaker::LateUpdate() {
    std::erase_if(m_shakes, [](const ShakeInstance& s) { return s.finished(); });
    if (m_shakes.empty()) {
        RestoreRest();
        return;
    }
    AdoptOutsideMoves();

    Vector3 position{};
    Vector3 rotation{};
    for (const ShakeInstance& s : m_shakes) {
        position += s.PositionOffset();
        rotation += s.RotationOffset();
    }
    Transform* t = transform();
    t->SetLocalPosition(m_restPosition + m_restRotation * position);
    t->SetLocalRotation(m_restRotation * Quaternion::Euler(rotation));
    // Read back what the transform kept (it normalizes rotations), so the next frame's
    // comparison sees only other code's moves.
    m_writtenPosition = t->localPosition();
    m_writtenRotation = t->localRotation();
    m_offsetWritten = true;

    const double dt = m_useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    // Ageing comes after the write, so a new shake's first offset is taken before any frame time
    // is added.
    for (ShakeInstance& s : m_shakes) s.Advance(dt);
}

void CameraShaker::AdoptOutsideMoves() {
    if (!m_offsetWritten) return;
    const Transform* t = transform();
    if (t->localPosition() != m_writtenPosition) m_restPosition = t->localPosition();
    const Quaternion& q = t->localRotation();
    // Compared component by component, so q and -q count as different although they are the same
    // rotation; adopting either gives the same pose.
    if (q.x != m_writtenRotation.x || q.y != m_writtenRotation.y || q.z != m_writtenRotation.z ||
        q.w != m_writtenRotation.w) {
        m_restRotation = q;
    }
}

void CameraShaker::RestoreRest() {
    if (!m_offsetWritten) return;
    // Without this, a move made since the last write would be undone by the restore.
    AdoptOutsideMoves();
    transform()->SetLocalPosition(m_restPosition);
    transform()->SetLocalRotation(m_restRotation);
    m_offsetWritten = false;
}

}  // namespace qv
