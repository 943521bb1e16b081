/*
 * Runs a distance check that keeps itself going: Start takes the first reading and each Check
 * queues the next through Invoke, until one finds no player or disabling cancels what is queued.
 */
#include "game/world/DestroyGameObject.h"

#include "game/traffic/AIContoller.h"
#include "platform/core/Transform.h"

namespace qv {

void DestroyGameObject::Start() { Check(); }

void DestroyGameObject::OnDisable() {
    CancelInvoke();
    StopAllCoroutines();
}

void DestroyGameObject::Check() {
    GameObject* player = AIContoller::manager ? AIContoller::manager->player.Get() : nullptr;
    // With no player to measure from, the checks stop.
    if (!player) return;
    // A reading of exactly clearDistance is not far.
    if (Vector3::Distance(transform()->position(), player->transform()->position()) > clearDistance) {
        ++m_farReadings;
        Invoke(&DestroyGameObject::autodead, kDeadDelay);
    }
    Invoke(&DestroyGameObject::Check, kCheckInterval);
}

void DestroyGameObject::autodead() {}

}  // namespace qv
