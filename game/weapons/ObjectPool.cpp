#include "game/weapons/ObjectPool.h"

#include "platform/core/GameObject.h"

namespace qv {

void ObjectPool::OnEnable() {
    // A copy handed out again before its last life ran out starts a fresh one.
    CancelInvoke(&ObjectPool::Return);
    if (LifeTime > 0.0f) Invoke(&ObjectPool::Return, LifeTime);
}

void ObjectPool::Return() { gameObject()->SetActive(false); }

}  // namespace qv
