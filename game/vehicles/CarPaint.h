#pragma once
#include <optional>
#include <string>

#include "platform/math/Color.h"

namespace qv {

struct CarParts;

/// The paint the player gave each car in the garage, kept in the progress store as
/// "#RRGGBBAA" under "carbody" + index and "carrims" + index, so the summoned car
/// in the city wears it too. An absent key means the factory paint.
class CarPaint {
public:
    enum class Target { Body, Rims };

    static std::string Key(Target target, int car);
    /// The stored paint, or nothing when none is stored; a value that is not a
    /// colour is logged (naming the key) and reads as nothing.
    static std::optional<Color> Stored(Target target, int car);
    /// Writes the paint when it differs from what is stored (opaque, to 8 bits a channel).
    static void Store(Target target, int car, Color color);
    /// Puts the stored paint of car `car`, where there is one, onto the car's materials.
    static void Apply(const CarParts& parts, int car);
};

}  // namespace qv
