/*
 * Hides its object's renderer at start, leaving the object itself active.
 */
#include "game/traffic/Waypoint.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace qv {

void Waypoint::Start() {
    if (Renderer* renderer = gameObject()->GetComponent<Renderer>()) renderer->SetEnabled(false);
}

}  // namespace qv
