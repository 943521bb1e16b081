#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

class GameObject;

/// How a hero looks: what tells one from another at a glance.
struct HeroLook {
    Color suit{0.75f, 0.1f, 0.12f};
    Color accent{0.1f, 0.2f, 0.65f};
    Color skin{0.85f, 0.66f, 0.5f};
    /// Covers the upper face in the accent colour.
    bool mask = true;
    bool cape = true;
    /// A belt band in this colour.
    Color band{0.95f, 0.8f, 0.15f};
};

/// Builds the humanoid out of primitives: head, torso, two-part limbs, and a cape
/// when the look has one; joints are named as HumanoidPose names them.
class HumanoidRig {
public:
    static GameObject* Build(const std::string& name, const HeroLook& look, Vector3 position, float yawDegrees);
};

}  // namespace qv
