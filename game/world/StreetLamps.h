#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

class Light;
class Material;

/// Lights the city's street lamps at night (NightLights::On): the lamps' glass
/// glows and a few real lights hang under the lamps nearest the view, moved along
/// as the view goes (the renderer lights a draw with a handful of point lights at
/// most, so every lamp can't have its own). By day the glass is dull and the
/// lights are off.
class StreetLamps : public Component {
public:
    /// lights hung under the nearest lamps, and seconds between picking them
    static constexpr int kLitLamps = 6;
    static constexpr float kRepickInterval = 0.5f;

    /// The lamps' shared glass.
    std::shared_ptr<Material> glass;
    Color litGlow{0.95f, 0.86f, 0.6f};
    Color dayGlow{0.12f, 0.12f, 0.11f};
    /// World points under the lamp heads, one per lamp.
    std::vector<Vector3> lampHeads;

    void Awake() override;
    void Update() override;

    bool lit() const { return m_lit; }
    /// The lights of the pool, for checks.
    const std::vector<Ref<Light>>& pool() const { return m_pool; }

private:
    void SetLit(bool lit);
    void HangNearest(const Vector3& eye);

    std::vector<Ref<Light>> m_pool;
    bool m_lit = false;
    bool m_applied = false;
    float m_sinceRepick = 0.0f;
};

}  // namespace qv
