#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/combat/CombatPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace qv {

/// The weapon system's shared pool of effect copies. A template whose root carries
/// an ObjectPool component is pooled: Spawn hands out a hidden copy made earlier
/// (placed and shown again) and makes a new one only when every copy is in use.
/// Templates are told apart by name (an unnamed one is never pooled). Copies live under the pool's object, so they
/// go with it at a scene change.
class WeaponSystem : public IWeaponPool {
public:
    void Awake() override;
    void OnDestroy() override;

    GameObject* Spawn(const Prefab& effect, const Vector3& position, const Quaternion& rotation) override;

    /// Copies made so far of the template of that name (shown or hidden).
    int CopyCount(const std::string& templateName) const;

private:
    struct Entry {
        bool pooled = false;
        std::vector<Ref<GameObject>> copies;
    };

    GameObject* MakeCopy(const Prefab& effect, const Vector3& position, const Quaternion& rotation, Entry& entry,
                         bool known);

    std::map<std::string, Entry, std::less<>> m_entries;
};

}  // namespace qv
