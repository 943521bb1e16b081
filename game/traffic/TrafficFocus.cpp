/*
 * Keeps its own object on whichever body the player controls, so code that measures from this
 * object needn't know about cars or heroes. Each late update looks the body up again, so a change
 * of body needs no notice.
 */
#include "game/traffic/TrafficFocus.h"

#include "game/core/Qorvan_GameManager.h"
#include "game/traffic/AIContoller.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "platform/core/GameObject.h"

namespace qv {
namespace {

// If `driving` is set but the registry, camera or target is missing, the search falls through to
// the heroes.
GameObject* PlayerBody() {
    if (GameControl::driving) {
        if (AIContoller* registry = AIContoller::manager.Get()) {
            if (VehicleCamera* camera = registry->vehicleCamera.Get()) {
                if (GameObject* car = camera->target.Get()) return car;
            }
        }
    }
    if (Qorvan_GameManager* game = Qorvan_GameManager::ins.Get()) {
        // Only the flyer must be active; the ground hero is the fallback even when switched off.
        if (GameObject* flyer = game->Fly_Hero.Get(); flyer && flyer->activeInHierarchy()) return flyer;
        if (GameObject* hero = game->Ground_Hero.Get()) return hero;
    }
    return nullptr;
}

}  // namespace

void TrafficFocus::LateUpdate() { Follow(); }

void TrafficFocus::Follow() {
    // With no body found, the object keeps its last position.
    if (GameObject* body = PlayerBody()) transform()->SetPosition(body->transform()->position());
}

}  // namespace qv
