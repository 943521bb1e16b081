#include "game/services/CreateAdvertManager.h"

#include <algorithm>
#include <vector>

#include "game/assets/HeroWardrobe.h"
#include "game/services/AdsManagerApplovin.h"
#include "game/vehicles/CarModel.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/services/AdMediationSdk.h"

namespace qv {
namespace {

std::vector<HouseAdvert> HouseAdverts() {
    std::vector<HouseAdvert> adverts;
    const auto& heroes = HeroWardrobe::HeroNames();
    const auto& looks = HeroWardrobe::Looks();
    const auto& cars = CarModel::Styles();
    // Heroes and cars in turn, so one advert after another shows something new.
    const std::size_t count = std::max(heroes.size(), cars.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (i < heroes.size()) {
            adverts.push_back({heroes[i], "Suit up as " + heroes[i] + " in the hero garage", looks[i].suit});
        }
        if (i < cars.size()) {
            adverts.push_back(
                {cars[i].name, "Take the " + cars[i].name + " out on the city streets", cars[i].body, true});
        }
    }
    return adverts;
}

}  // namespace

GameObject* CreateAdvertManager() {
    if (AdsManagerApplovin* live = Engine::Get().FindObjectOfType<AdsManagerApplovin>(true)) return live->gameObject();
    AdMediationSdk::SetHouseAdverts(HouseAdverts());
    GameObject* object = GameObject::Create("AdsManager");
    object->AddComponent<AdsManagerApplovin>();
    // Kept from the start, so that a scene opened before the manager's first frame
    // does not take it away.
    DontDestroyOnLoad(object);
    return object;
}

}  // namespace qv
