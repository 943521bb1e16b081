#pragma once
#include "game/world/CityLayout.h"
#include "game/world/CityMaterials.h"
#include "game/world/CitySettings.h"
#include "game/world/CityWalkMesh.h"
#include "platform/math/RandomStream.h"

namespace qv {

class Transform;

/// What the pieces of the city builder share while one city is built.
struct CityBuildContext {
    const CitySettings& settings;
    const CityLayout& layout;
    const CityMaterials& materials;
    CityWalkMesh& walk;
    /// props, details and variation that the layout does not fix
    RandomStream& rng;
    Transform* root = nullptr;
};

}  // namespace qv
