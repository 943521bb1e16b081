/*
 * Moves a set of child objects from below to the places they were laid out in, then keeps them
 * hovering. Awake records each child's place and turn once; OnEnable sinks them and restarts the
 * clock, so every showing begins alike; Update works out each pose afresh from the time since
 * then, so errors do not add up.
 */
#include "game/powers/RocksRise.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace qv {

void RocksRise::Awake() {
    m_rocks.clear();
    for (int i = 0; i < transform()->childCount(); ++i) {
        Transform* t = transform()->GetChild(i);
        // Each rock tumbles about its own slanted axis.
        const float a = static_cast<float>(i) * 2.4f;
        m_rocks.push_back(
            {t, t->localPosition(), t->localRotation(), Vector3(std::cos(a), 0.6f, std::sin(a)).Normalized()});
    }
}

void RocksRise::OnEnable() {
    m_time = 0.0f;
    for (const Rock& rock : m_rocks) {
        rock.transform->SetLocalPosition(rock.rest - Vector3(0.0f, depth, 0.0f));
        rock.transform->SetLocalRotation(rock.restRotation);
    }
}

// A rise time of zero or less counts as risen, which avoids dividing by zero.
float RocksRise::risen() const { return riseSeconds > 0.0f ? std::clamp(m_time / riseSeconds, 0.0f, 1.0f) : 1.0f; }

void RocksRise::Update() {
    m_time += Time::deltaTime();
    const float up = risen();
    // Fast out of the ground, slowing as it arrives.
    const float eased = 1.0f - (1.0f - up) * (1.0f - up);
    for (std::size_t i = 0; i < m_rocks.size(); ++i) {
        const Rock& rock = m_rocks[i];
        const float phase = m_time * 2.0f + static_cast<float>(i);
        // The bob waits until the rise is over, and the phase step of one radian per rock keeps
        // them from moving in unison.
        const Vector3 hover(0.0f, up >= 1.0f ? bob * std::sin(phase) : 0.0f, 0.0f);
        // Halfway through the rise `eased` is 0.75, so with a depth of 3 m a rock is 0.75 m below
        // its place.
        rock.transform->SetLocalPosition(rock.rest - Vector3(0.0f, depth * (1.0f - eased), 0.0f) + hover);
        const float turn = tumble * m_time * (up < 1.0f ? 4.0f : 1.0f);
        rock.transform->SetLocalRotation(rock.restRotation * Quaternion::AngleAxis(turn, rock.axis));
    }
}

}  // namespace qv
