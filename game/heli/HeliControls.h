#pragma once
#include <string_view>

namespace qv {

/// Touch-control names of the helicopter controls. The on-screen buttons hold the
/// buttons down while pressed; the keyboard drives the same buttons and the gamepad
/// stick the two axes (see Bindings).
namespace HeliControls {

inline constexpr std::string_view kUp = "HeliUp";
inline constexpr std::string_view kDown = "HeliDown";
inline constexpr std::string_view kLeft = "HeliLeft";
inline constexpr std::string_view kRight = "HeliRight";
inline constexpr std::string_view kForward = "HeliForward";
inline constexpr std::string_view kBack = "HeliBack";
/// Switches the helicopter camera between the cockpit and the chase view.
inline constexpr std::string_view kView = "HeliView";
/// Stick axes, -1..1: turn (right positive) and pitch (forward positive).
inline constexpr std::string_view kTurnAxis = "HeliHorizontal";
inline constexpr std::string_view kPitchAxis = "HeliVertical";

}  // namespace HeliControls
}  // namespace qv
