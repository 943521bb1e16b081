#pragma once
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "game/core/PeerSeams.h"
#include "platform/core/Engine.h"

namespace qv::test {

/// The seams some component of the loaded scenes looks up (inactive objects included),
/// by name, each with whether a component of the loaded scenes is its peer. Lookups
/// made for any component (a projectile's pool) belong to whatever fires and are left out.
inline std::map<std::string, bool> SeamsInLoadedScenes() {
    std::vector<Component*> all;
    Engine::Get().ForEachObject(
        [&](GameObject& o) {
            for (const auto& c : o.components()) all.push_back(c.get());
        },
        true);
    std::map<std::string, bool> seams;
    for (const PeerSeam& seam : PeerSeams::All()) {
        if (seam.consumer == typeid(Component)) continue;
        if (std::none_of(all.begin(), all.end(), [&](Component* c) { return seam.isConsumer(*c); })) continue;
        seams[seam.Name()] = std::any_of(all.begin(), all.end(), [&](Component* c) { return seam.isPeer(*c); });
    }
    return seams;
}

/// The seams of the loaded scenes whose peer is nowhere in them.
inline std::set<std::string> MissingSeamsInLoadedScenes() {
    std::set<std::string> missing;
    for (const auto& [name, found] : SeamsInLoadedScenes()) {
        if (!found) missing.insert(name);
    }
    return missing;
}

}  // namespace qv::test
