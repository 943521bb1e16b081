/*
 * Runs a timed spawn loop: Start sets the timer, and Update checks the template, the tag count and
 * the clock before it makes one copy. The running count of copies then feeds the next copy's
 * health and reward.
 */
#include "game/combat/EnemySpawner.h"

#include "game/combat/CombatPeers.h"
#include "game/combat/DamageManager.h"
#include "game/core/PeerSeams.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Random.h"
#include "platform/render/Renderer.h"
#include "platform/time/Time.h"

namespace qv {

void EnemySpawner::Start() {
    if (auto* renderer = GetComponent<Renderer>()) renderer->SetEnabled(false);
    timeSpawnTemp = static_cast<float>(Time::time()) + Delay;
}

void EnemySpawner::Update() {
    if (!ObjectSpawn) return;
    // While the scene is full the timer stands still, so once the interval has passed a freed
    // place is refilled on the next update.
    if (!(ObjectCount > static_cast<float>(GameObject::CountWithTag("Enemy")))) return;
    const float now = static_cast<float>(Time::time());
    if (now < timeSpawnTemp + TimeSpawn) return;

    const int rx = Random::Range(-Radiun, Radiun);
    const int rz = Random::Range(-Radiun, Radiun);
    const Vector3 own = transform()->position();
    // The spawner's height counts twice: copies of a raised spawner stand higher still.
    const Vector3 at{own.x + static_cast<float>(rx), own.y + own.y, own.z + static_cast<float>(rz)};
    GameObject* copy = Instantiate(ObjectSpawn, at, Quaternion::Identity());
    if (copy) {
        if (auto* health = copy->GetComponent<DamageManager>()) {
            // The cast drops the fraction: with 0, 1, 2 and 3 earlier copies the bonus is 0, 1, 3
            // and 5.
            health->HP += static_cast<int>(static_cast<float>(numberOfSpawned) * 1.7f);
        }
        if (auto* reward = Peers::On<IEnemyReward>(this, copy)) {
            reward->MoneyPlus += static_cast<int>(static_cast<float>(numberOfSpawned) * 0.1f);
        }
        float scale = copy->transform()->localScale().x;
        if (RandomScale) scale = static_cast<float>(Random::Range(0, 100)) * 0.01f;
        scale *= ScaleMult;
        copy->transform()->SetLocalScale({scale, scale, scale});
    }
    timeSpawnTemp = now;
    numberOfSpawned += 1;
}

}  // namespace qv
