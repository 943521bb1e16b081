#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/RandomStream.h"
#include "platform/math/Vector2.h"

namespace qv {

/// A burst of coins over a menu panel: each child element flies out from the centre
/// and falls, fading over the last second; it starts again each time the object is shown.
class CoinBurst : public Component {
public:
    /// Canvas units per second of the fastest coin, and the fall's pull.
    float speed = 900.0f;
    float gravity = -1400.0f;
    /// Seconds before the coins are gone.
    float lifetime = 2.5f;

    void OnEnable() override;
    void Update() override;

private:
    RandomStream m_random{0xc01u};
    std::vector<Vector2> m_velocity;
    float m_age = 0.0f;
};

}  // namespace qv
