#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/RandomStream.h"

namespace qv {

class LineRenderer;
class Light;

/// Lightning striking where a car is summoned: each child bolt (a line) zigzags from
/// high above down to the ground under the object, re-drawn every `flickerSeconds`
/// with a fresh path, while the flash light flickers. Seeded, so a run replays alike.
class LightningBolts : public Component {
public:
    /// metres above the object the bolts start
    float height = 30.0f;
    /// metres below the object the bolts end (the object floats over the ground)
    float groundDrop = 1.0f;
    /// metres a bolt's kinks stray sideways
    float jag = 1.2f;
    int segments = 10;
    float flickerSeconds = 0.06f;
    /// the flash's brightest intensity
    float flash = 6.0f;
    std::vector<Ref<LineRenderer>> bolts;
    Ref<Light> light;

    void OnEnable() override;
    void Update() override;

    /// Times the bolts have been re-drawn since shown.
    int strikes() const { return m_strikes; }

private:
    void Strike();
    RandomStream m_random{7};
    float m_timer = 0.0f;
    int m_strikes = 0;
};

}  // namespace qv
