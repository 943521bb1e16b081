#pragma once
#include <string_view>

#include "game/core/SceneNames.h"

namespace qv {

class Scene;

/// "Car_Selection": the garage. A lit showroom with the cars of the car list on a
/// turntable, the camera carrying Qorvan_CarSelection, and the screen's canvas:
/// balances, name and rating bars, paging, buy and select, doors, lights, the
/// paint panel with its colour picker, and the short-of-coins pop-up.
class CarSelectionScene {
public:
    static constexpr std::string_view kName = SceneNames::kCarSelection;
    /// Coins each car costs, by car number (car 0 comes with the game).
    static constexpr int kPrices[] = {0, 5000, 10000, 15000, 25000, 40000};

    static void Register();
    static void Build(Scene& scene);
};

}  // namespace qv
