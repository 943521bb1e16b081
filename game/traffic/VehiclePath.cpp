/*
 * Spreads the first child node's mode along the whole path, so the junction's `Awake` must have
 * written it before this `Start` reads it.
 */
#include "game/traffic/VehiclePath.h"

#include "game/traffic/Node.h"

namespace qv {

void VehiclePath::Start() {
    GameObject* path = gameObject();
    if (path->childCount() == 0) return;
    firstNode = path->GetChild(0);
    nodeComponent = firstNode->GetComponent<Node>();
    if (!nodeComponent) return;
    const std::string mode = nodeComponent->mode;
    for (int i = 0; i < path->childCount(); ++i) {
        if (Node* node = path->GetChild(i)->GetComponent<Node>()) node->mode = mode;
    }
}

}  // namespace qv
