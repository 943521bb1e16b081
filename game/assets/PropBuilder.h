#pragma once
#include <memory>
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Primitives.h"

namespace qv {

class GameObject;
class Material;
class ParticleSystem;
class Transform;

/// Builds the city's props out of primitives: buildings with rows of windows, road
/// pieces with lane marks, traffic lights and a helicopter (cars: CarModel). Materials of one
/// colour are shared, so a street of buildings draws in a few instanced calls.
class PropBuilder {
public:
    /// A shared lit material of that colour (same colour, same material).
    static std::shared_ptr<Material> Lit(Color color, float gloss = 0.1f);
    /// A shared material that glows in its own colour (windows at dusk, lamps).
    static std::shared_ptr<Material> Glow(Color color);

    /// A one-shot burst of `count` particles from a small sphere on `object`, in world
    /// space, lasting `lifetime` (sparks, impacts, blasts); it plays when the object is shown.
    static ParticleSystem* Burst(GameObject* object, int count, float speed, float lifetime, float size, Color color);
    /// A world-space particle system on `object` that plays when shown, its particles
    /// living `lifetime` at `speed`, `size` and `color`; emission and shape are the caller's.
    static ParticleSystem* Particles(GameObject* object, float speed, float lifetime, float size, Color color);

    /// A child with a primitive of `size` at `localPosition`.
    static GameObject* Part(Transform* parent, const std::string& name, PrimitiveType type, Vector3 localPosition,
                            Vector3 size, std::shared_ptr<Material> material);

    /// A block `size` big standing on `base` (its footprint centre), windows on all four sides.
    static GameObject* Building(const std::string& name, Vector3 base, Vector3 size, Color wall);
    /// A straight road `length` long along z (or x when `alongX`), centred on `center`.
    static GameObject* Road(const std::string& name, Vector3 center, float length, float width, bool alongX);
    static GameObject* TrafficLight(const std::string& name, Vector3 base, float yawDegrees);
    /// A helicopter; its main and tail rotors spin.
    static GameObject* Helicopter(const std::string& name, Vector3 position, float yawDegrees, Color body);
};

}  // namespace qv
