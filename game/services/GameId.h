#pragma once
#include <string>

#include "platform/core/Component.h"

namespace qv {

/// Stores the build's game identifier as the string setting "GameId" when it wakes,
/// and writes it to the debug log.
class GameId : public Component {
public:
    /// Set in the scene.
    std::string gameid;

    void Awake() override;
};

}  // namespace qv
