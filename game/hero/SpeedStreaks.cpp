/*
 * Moves a set of child streaks towards the camera and recycles those that leave the view. OnEnable
 * reseeds the random stream and scatters the children over their whole depth range, and LateUpdate
 * then slides each one along the camera's z axis. A streak whose far end leaves the screen goes
 * back through Restart, which uses Place to turn a screen point into a local position, while
 * OnScreen does the reverse for the exit test.
 */
#include "game/hero/SpeedStreaks.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/UiScreen.h"

namespace qv {

// Sideways offset grows with depth, so the far end appears at `screen` whatever depth is drawn.
// With depth 6 and length 1.6 the returned middle lies at z 5.2.
Vector3 SpeedStreaks::Place(Vector2 screen, float depth, float length, float tanHalfFov, float aspect) {
    const Vector3 farEnd(screen.x * depth * tanHalfFov * aspect, screen.y * depth * tanHalfFov, depth);
    return farEnd - Vector3(0.0f, 0.0f, length * 0.5f);
}

Vector2 SpeedStreaks::OnScreen(Vector3 local, float tanHalfFov, float aspect) {
    // A point level with or behind the camera has no projection; infinity makes LateUpdate count
    // it as off screen and restart the streak.
    if (local.z <= 1e-4f) return {Mathf::kInfinity, Mathf::kInfinity};
    return {local.x / (local.z * tanHalfFov * aspect), local.y / (local.z * tanHalfFov)};
}

// False without a parent camera or with an unusable view, in which case both callers leave the
// streaks where they are.
bool SpeedStreaks::View(float& tanHalfFov, float& aspect) const {
    const Camera* camera = gameObject()->GetComponentInParent<Camera>();
    if (!camera) return false;
    tanHalfFov = std::tan(camera->fieldOfView() * 0.5f * Mathf::kDeg2Rad);
    aspect = camera->aspect(static_cast<int>(UiScreen::width()), static_cast<int>(UiScreen::height()));
    return tanHalfFov > 0.0f && aspect > 0.0f;
}

void SpeedStreaks::Restart(Transform& streak, bool anywhere) {
    float tanHalfFov = 0.0f, aspect = 0.0f;
    if (!View(tanHalfFov, aspect)) return;
    const float side = m_random.Value() < 0.5f ? -1.0f : 1.0f;
    const Vector2 screen(side * m_random.Range(innerEdge, outerEdge), m_random.Range(-verticalReach, verticalReach));
    // When shown, the streaks are spread along their whole way at once; later each
    // starts again from the far part of it.
    const float from = anywhere ? nearStart : (nearStart + farStart) * 0.5f;
    streak.SetLocalPosition(Place(screen, m_random.Range(from, farStart), length, tanHalfFov, aspect));
    streak.SetLocalRotation(Quaternion::Identity());
    const Vector3 size = streak.localScale();
    streak.SetLocalScale({size.x, size.y, length});
}

void SpeedStreaks::OnEnable() {
    m_random.InitState(seed);
    for (int i = 0; i < transform()->childCount(); ++i) Restart(*transform()->GetChild(i), true);
}

void SpeedStreaks::LateUpdate() {
    float tanHalfFov = 0.0f, aspect = 0.0f;
    if (!View(tanHalfFov, aspect)) return;
    const float step = speed * Time::deltaTime();
    for (int i = 0; i < transform()->childCount(); ++i) {
        Transform& streak = *transform()->GetChild(i);
        Vector3 at = streak.localPosition();
        at.z -= step;
        streak.SetLocalPosition(at);
        // Gone once its far end has left the screen (the near end is farther out still).
        const Vector2 farEnd = OnScreen(at + Vector3(0.0f, 0.0f, length * 0.5f), tanHalfFov, aspect);
        // Only z changes, so a far end starting at 0.62 across and 6 m deep reaches the edge at
        // 3.72 m (0.62 * 6 / 3.72 = 1).
        if (std::fabs(farEnd.x) > 1.0f || std::fabs(farEnd.y) > 1.0f) Restart(streak, false);
    }
}

}  // namespace qv
