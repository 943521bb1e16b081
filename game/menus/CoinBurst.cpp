/*
 * Throws an object's child elements outward on ballistic paths and fades them out. OnEnable draws
 * one random launch velocity per child, and Update turns the shared age into position and opacity,
 * so the two stay in step through the child index.
 */
#include "game/menus/CoinBurst.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace qv {

void CoinBurst::OnEnable() {
    m_age = 0.0f;
    m_velocity.clear();
    for (int k = 0; k < gameObject()->childCount(); ++k) {
        // Radians just inside 0 to pi, so the sine is positive and coins launch upward at a
        // positive speed.
        const float angle = m_random.Range(0.15f, 2.99f);
        const float pace = speed * m_random.Range(0.45f, 1.0f);
        m_velocity.push_back({std::cos(angle) * pace, std::sin(angle) * pace});
        if (auto* rect = gameObject()->GetChild(k)->GetComponent<RectTransform>()) rect->anchoredPosition = {};
    }
}

void CoinBurst::Update() {
    m_age += Time::deltaTime();
    // Opaque until one second remains: with a lifetime of 2.5, age 2.0 gives 0.5.
    const float fade = std::clamp(lifetime - m_age, 0.0f, 1.0f);
    // Children added since OnEnable have no velocity and are left alone.
    const int count = std::min(gameObject()->childCount(), static_cast<int>(m_velocity.size()));
    for (int k = 0; k < count; ++k) {
        GameObject* coin = gameObject()->GetChild(k);
        const Vector2 v = m_velocity[static_cast<std::size_t>(k)];
        if (auto* rect = coin->GetComponent<RectTransform>()) {
            // Computed from the age rather than accumulated, so the path does not depend on the
            // frame rate.
            rect->anchoredPosition = {v.x * m_age, v.y * m_age + 0.5f * gravity * m_age * m_age};
        }
        if (auto* image = coin->GetComponent<Image>()) image->color.a = fade;
    }
}

}  // namespace qv
