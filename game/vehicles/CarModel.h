#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

class GameObject;
class Material;
class Transform;

/// Proportions and factory paint of one car of the car list.
struct CarStyle {
    std::string name;
    Color body;
    Color rims;
    /// Body box (width, height, length), metres.
    Vector3 bodySize{1.9f, 0.7f, 4.4f};
    /// Cabin box and how far back of the middle it sits.
    Vector3 cabinSize{1.7f, 0.65f, 2.3f};
    float cabinBack = 0.2f;
    /// Wheel diameter, metres.
    float wheel = 0.76f;
};

/// The pieces of a built car that screens and powers reach for.
struct CarParts {
    GameObject* root = nullptr;
    /// The body panels and doors share this; the rims share `ringMat`.
    std::shared_ptr<Material> bodyMat;
    std::shared_ptr<Material> ringMat;
    /// Head-lamp beams and their lights; built hidden.
    GameObject* lights = nullptr;
    /// Door hinges at the front edge of each door; turning one about y swings its door.
    Transform* leftDoor = nullptr;
    Transform* rightDoor = nullptr;
};

/// Builds the game's cars out of primitives: body, cabin, two hinged doors, wheels
/// with painted rims, lamps, and a hidden set of head-lamp lights. The city's
/// parked cars, the summoned cars and the garage's turntable all come from here.
class CarModel {
public:
    /// The car list, in the order "Carz" indexes it.
    static const std::vector<CarStyle>& Styles();
    static int Count() { return static_cast<int>(Styles().size()); }

    /// A car of `style` painted `body`. With `ownPaint` the body and rim materials
    /// are this car's own (to repaint it alone); otherwise they are shared by colour.
    static CarParts Build(const std::string& name, Vector3 base, float yawDegrees, const CarStyle& style, Color body,
                          bool ownPaint = false);
    /// The city's plain parked car: the first style in `body`.
    static GameObject* Parked(const std::string& name, Vector3 base, float yawDegrees, Color body);
};

}  // namespace qv
