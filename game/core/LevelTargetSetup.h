#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class City;
class levelmanager;
class LevelTargetMarkers;

/// Puts the level's targets into the city when the scene wakes, on the object that
/// holds them ("Level_Targets"): the level's plan (LevelTargetPlacer) with the city's
/// solid colliders in place, so no crate stands in a lamp post, a bench or the roof
/// plant. Each target is a child "Target": a crate with a solid box, a LevelTarget, and
/// a beam of light. The count goes to level set-up (`remaintargets`) and the targets to
/// the HUD's edge tags.
class LevelTargetSetup : public Component {
public:
    /// The city whose layout the plan uses.
    Ref<City> city;
    /// Where the hero starts: the first leg begins here.
    Vector3 start;
    /// The plan's seed; with the level number it decides every spot.
    std::uint32_t seed = 0;
    /// Points the targets keep clear of (the set pieces on the squares).
    std::vector<Vector3> keepClear;
    /// Level set-up: its `selectedlevel` picks the plan, its `remaintargets` gets the count.
    Ref<levelmanager> level;
    /// The HUD's edge tags, handed the targets.
    Ref<LevelTargetMarkers> markers;
    /// The beams show only while this object (the city) is active.
    Ref<GameObject> world;

    void Awake() override;

    /// Builds one target standing at `foot` under `parent`.
    static GameObject* BuildTarget(Transform* parent, const Vector3& foot, GameObject* world);
};

}  // namespace qv
