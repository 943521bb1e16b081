#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// One blow as the weapon system's damage dealers hand it over in the "ApplyDamage"
/// message: how much health it removes and who dealt it.
struct DamagePack {
    /// Health to remove.
    int Damage = 0;
    /// The object that dealt it (may be empty).
    Ref<GameObject> Owner;
};

}  // namespace qv
