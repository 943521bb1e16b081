#pragma once
#include "platform/core/Component.h"

namespace qv {

/// An invisible marker: whatever draws it in the scene is hidden when it starts.
class Waypoint : public Component {
public:
    void Start() override;
};

}  // namespace qv
