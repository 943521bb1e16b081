/*
 * Redraws a set of lines as jagged bolts that share one end point on the ground, once on being
 * shown and then each time the timer reaches the flicker interval. Strike does the drawing and
 * also picks a new brightness for the light. The random stream is not reseeded on showing, so a
 * second showing carries on the sequence.
 */
#include "game/powers/LightningBolts.h"

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/time/Time.h"

namespace qv {

void LightningBolts::OnEnable() {
    m_timer = 0.0f;
    m_strikes = 0;
    Strike();
}

void LightningBolts::Update() {
    m_timer += Time::deltaTime();
    if (m_timer < flickerSeconds) return;
    m_timer = 0.0f;
    Strike();
}

void LightningBolts::Strike() {
    const Vector3 ground = transform()->position() - Vector3(0.0f, groundDrop, 0.0f);
    // Two segments are the least that leave a middle point to kink; the default of 10 gives 11
    // points.
    const int count = segments < 2 ? 2 : segments;
    for (const Ref<LineRenderer>& ref : bolts) {
        LineRenderer* line = ref.Get();
        if (!line) continue;
        std::vector<Vector3> points;
        points.reserve(static_cast<std::size_t>(count) + 1);
        // Each bolt comes down from a point of its own above and meets the others on the ground.
        const Vector3 top = ground + Vector3(m_random.Range(-6.0f, 6.0f), height, m_random.Range(-6.0f, 6.0f));
        for (int i = 0; i <= count; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(count);
            Vector3 p = Vector3::Lerp(top, ground, t);
            // The end points stay unshifted, which keeps the bolts joined at the ground.
            if (i > 0 && i < count) p += Vector3(m_random.Range(-jag, jag), 0.0f, m_random.Range(-jag, jag));
            points.push_back(p);
        }
        line->SetUseWorldSpace(true);
        line->SetPositionCount(static_cast<int>(points.size()));
        line->SetPositions(std::move(points));
        // Some frames a bolt blinks out, which makes the strike flicker.
        line->SetEnabled(m_random.Value() > 0.25f);
    }
    if (Light* l = light.Get()) l->SetIntensity(flash * m_random.Range(0.3f, 1.0f));
    ++m_strikes;
}

}  // namespace qv
