#pragma once
#include "platform/core/Component.h"

namespace qv {

/// Marks where scene tools placed spawnable objects; no behaviour of its own.
class ObjectSpawner : public Component {};

/// Marks a junction's ways as ordered by the scene tools; no behaviour of its own.
class SortWays : public Component {};

}  // namespace qv
