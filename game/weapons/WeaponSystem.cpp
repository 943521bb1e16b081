#include "game/weapons/WeaponSystem.h"

#include <algorithm>

#include "game/core/PeerSeams.h"
#include "platform/core/Engine.h"
#include "platform/services/Log.h"

namespace qv {

void WeaponSystem::Awake() {
    if (IWeaponPool* other = Pool.Get(); other && other != this) {
        Log::Warning("WeaponSystem '" + name() + "': another pool ('" + other->name() +
                     "') is already live; this one takes over, keep one per scene");
    }
    Pool = this;
}

void WeaponSystem::OnDestroy() {
    if (Pool.Get() == this) Pool = nullptr;
}

GameObject* WeaponSystem::Spawn(const Prefab& effect, const Vector3& position, const Quaternion& rotation) {
    if (!effect) return nullptr;
    if (effect.name.empty()) {
        // Templates are told apart by name; two unnamed ones would hand out each other's copies.
        Log::Warning("WeaponSystem '" + name() + "': an effect template has no name, so it is not pooled; name it");
        return nullptr;
    }
    auto it = m_entries.find(effect.name);
    if (it == m_entries.end()) {
        Entry fresh;
        it = m_entries.emplace(effect.name, std::move(fresh)).first;
        return MakeCopy(effect, position, rotation, it->second, false);
    }
    Entry& entry = it->second;
    if (!entry.pooled) return nullptr;

    std::erase_if(entry.copies, [](const Ref<GameObject>& r) { return !r; });
    for (const Ref<GameObject>& ref : entry.copies) {
        GameObject* copy = ref.Get();
        if (copy->activeSelf()) continue;
        copy->transform()->SetPositionAndRotation(position, rotation);
        copy->SetActive(true);
        return copy;
    }
    return MakeCopy(effect, position, rotation, entry, true);
}

GameObject* WeaponSystem::MakeCopy(const Prefab& effect, const Vector3& position, const Quaternion& rotation,
                                   Entry& entry, bool known) {
    // The first copy of a template tells whether it is pooled. It is built inside a
    // batch so that, when it is not, it can be thrown away before any of its
    // components has woken (no flash, no sound, no damage from a discarded copy).
    Engine& engine = Engine::Get();
    engine.BeginBatch();
    GameObject* copy = engine.Instantiate(effect, position, rotation, transform());
    if (!known) entry.pooled = Peers::On<IObjectPool>(this, copy) != nullptr;
    if (copy && !entry.pooled) {
        engine.DestroyImmediate(copy);
        copy = nullptr;
    }
    engine.EndBatch();
    if (!copy) return nullptr;
    entry.copies.emplace_back(copy);
    // A pooled effect is asked for to be seen, even when its template is kept hidden.
    if (!copy->activeSelf()) copy->SetActive(true);
    return copy;
}

int WeaponSystem::CopyCount(const std::string& templateName) const {
    auto it = m_entries.find(templateName);
    if (it == m_entries.end()) return 0;
    return static_cast<int>(std::count_if(it->second.copies.begin(), it->second.copies.end(),
                                          [](const Ref<GameObject>& r) { return static_cast<bool>(r); }));
}

}  // namespace qv
