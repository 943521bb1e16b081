#pragma once
#include <string_view>

#include "platform/core/Component.h"

namespace qv {

/// The driving controls' named inputs, and the component that hands them to GameControl.
/// The on-screen pedals and steering buttons hold these controls while pressed, and the
/// keys and pad buttons bound to them press the same controls, so every frame the held
/// state of both reaches the driving inputs through GameControl's handlers. While the
/// player is not driving the inputs are held at rest.
class DrivingControls : public Component {
public:
    static constexpr std::string_view kAccelerate = "CarAccel";
    static constexpr std::string_view kBrake = "CarBrake";
    static constexpr std::string_view kLeft = "CarLeft";
    static constexpr std::string_view kRight = "CarRight";
    /// An axis (-1..1) for analogue steering; added to the two buttons.
    static constexpr std::string_view kSteer = "CarSteer";
    static constexpr std::string_view kHandBrake = "CarHandBrake";
    /// Clicks of the camera, get-in and get-out buttons.
    static constexpr std::string_view kView = "CarView";
    static constexpr std::string_view kGetIn = "GetInVehicle";
    static constexpr std::string_view kGetOut = "GetOutVehicle";

    void Update() override;
};

}  // namespace qv
