#pragma once

namespace qv {

class Scene;

/// "VehicleYard": every vehicle template side by side on a flat yard, traffic forms
/// (with their drivers) in the front row and parked forms behind, to look them over.
class VehicleYardScene {
public:
    static constexpr const char* kName = "VehicleYard";
    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
