#pragma once
#include <string>

#include "game/world/CityBuildContext.h"
#include "game/world/StreetSignal.h"
#include "platform/math/Vector3.h"

namespace qv {

class GameObject;
class Transform;

/// Street furniture of the city: lamp posts, benches, trees, palms, traffic
/// signals and moored boats. Each kind is one shared mesh (vertex-coloured, on the
/// shared prop material), so hundreds of them draw as a few instanced batches; each
/// prop has one box collider on the props layer.
class CityPropBuilder {
public:
    /// Props face along their local +z: a lamp's arm reaches that way, a bench's
    /// seat and a signal's lamps face that way.
    static GameObject* LampPost(const CityBuildContext& ctx, Transform* parent, Vector3 base, float yawDegrees);
    static GameObject* Bench(const CityBuildContext& ctx, Transform* parent, Vector3 base, float yawDegrees);
    /// `variant` picks one of the tree shapes and greens.
    static GameObject* Tree(const CityBuildContext& ctx, Transform* parent, Vector3 base, int variant);
    static GameObject* Palm(const CityBuildContext& ctx, Transform* parent, Vector3 base, float yawDegrees);
    static GameObject* Boat(const CityBuildContext& ctx, Transform* parent, Vector3 waterline, float yawDegrees);
    /// A signal pole with its Red, Yellow and Green lamps (children), showing `aspect`.
    static StreetSignal* Signal(const CityBuildContext& ctx, Transform* parent, const std::string& name, Vector3 base,
                                float yawDegrees, SignalAspect aspect);

    static constexpr int kTreeVariants = 3;
};

}  // namespace qv
