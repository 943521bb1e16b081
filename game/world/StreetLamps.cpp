/*
 * Keeps a small pool of point lights, made switched off in Awake, and moves it among the lamp
 * heads at night. Update compares NightLights with the last state applied, lets SetLit handle a
 * change, and while lit calls HangNearest at intervals.
 */
#include "game/world/StreetLamps.h"

#include <algorithm>

#include "game/world/NightLights.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/time/Time.h"

namespace qv {

void StreetLamps::Awake() {
    for (int i = 0; i < kLitLamps; ++i) {
        GameObject* holder = GameObject::Create("LampLight_" + std::to_string(i), transform());
        auto* light = holder->AddComponent<Light>();
        light->SetType(LightType::Point);
        light->SetColor(litGlow);
        light->SetRange(16.0f);
        light->SetIntensity(1.6f);
        light->SetShadows(LightShadows::None);
        holder->SetActive(false);
        m_pool.emplace_back(light);
    }
}

void StreetLamps::Update() {
    const bool lit = NightLights::On();
    // m_applied forces the first pass: m_lit starts false, so a start by day would otherwise never
    // put dayGlow on the glass.
    if (!m_applied || lit != m_lit) SetLit(lit);
    if (!m_lit) return;
    // Unscaled time keeps the lights following the view when game time is slowed or stopped.
    m_sinceRepick += Time::unscaledDeltaTime();
    if (m_sinceRepick < kRepickInterval && m_sinceRepick > 0.0f) return;
    m_sinceRepick = 0.0f;
    if (Camera* view = Camera::main()) HangNearest(view->transform()->position());
}

void StreetLamps::SetLit(bool lit) {
    m_lit = lit;
    m_applied = true;
    m_sinceRepick = 0.0f;
    if (glass) glass->SetColor("_EmissionColor", lit ? litGlow : dayGlow);
    for (const Ref<Light>& light : m_pool) {
        if (Light* l = light.Get()) l->gameObject()->SetActive(lit);
    }
    if (lit) {
        if (Camera* view = Camera::main()) HangNearest(view->transform()->position());
    }
}

void StreetLamps::HangNearest(const Vector3& eye) {
    std::vector<std::pair<float, std::size_t>> nearest;
    nearest.reserve(lampHeads.size());
    for (std::size_t i = 0; i < lampHeads.size(); ++i) {
        // Squared distances sort the same as real ones and save the roots; the index leads back to
        // the lamp head.
        nearest.emplace_back((lampHeads[i] - eye).SqrMagnitude(), i);
    }
    const std::size_t count = std::min<std::size_t>(m_pool.size(), nearest.size());
    // Only the first count entries need sorting, as the rest get no light. With six lights and
    // four heads, four lights are placed and two switched off below.
    std::partial_sort(nearest.begin(), nearest.begin() + static_cast<std::ptrdiff_t>(count), nearest.end());
    for (std::size_t k = 0; k < m_pool.size(); ++k) {
        Light* light = m_pool[k].Get();
        if (!light) continue;
        const bool used = k < count;
        light->gameObject()->SetActive(used);
        if (used) light->transform()->SetPosition(lampHeads[nearest[k].second]);
    }
}

}  // namespace qv
