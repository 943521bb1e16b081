#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace qv {

/// The cars the hero can summon, one template per car of the car list, indexed by
/// the stored chosen car.
class carspawner : public Component {
public:
    std::vector<Prefab> carz;
};

}  // namespace qv
