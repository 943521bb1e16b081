#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Marks an object as one the scene points aim helpers at; it carries no data.
class GetTarget : public Component {};

}  // namespace qv
