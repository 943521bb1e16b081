/*
 * Turns the hero's first touch of a trigger into one count for the level manager.
 */
#include "game/core/LevelTarget.h"

#include "game/core/levelmanager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

namespace qv {

void LevelTarget::OnTriggerEnter(Collider& other) {
    if (other.gameObject()->CompareTag("Player")) Hit();
}

void LevelTarget::Hit() {
    if (m_hit) return;
    // Set before anything else, so a repeated trigger or call returns early.
    m_hit = true;
    gameObject()->SetActive(false);
    if (levelmanager* level = levelmanager::instance.Get()) level->countfunt();
}

}  // namespace qv
