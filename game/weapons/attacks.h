#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Holds a reference to an attack effect object for the scene; nothing reads it.
class attacks : public Component {
public:
    Ref<GameObject> attack1;
};

}  // namespace qv
