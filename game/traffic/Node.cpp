/*
 * Checks a node's two links when it wakes, logs the missing ones, and sets nodeState by whether
 * nextNode is a junction; without nextNode it stays unchanged.
 */
#include "game/traffic/Node.h"

#include "game/traffic/WaysControl.h"
#include "platform/services/Log.h"

namespace qv {

void Node::Awake() {
    const std::string& name = gameObject()->name();
    if (!previousNode) Log::Error("previousNode is missing on : " + parentPath + " Node " + name);
    if (!nextNode) {
        Log::Error("NextNode is missing on : " + parentPath + " Node " + name);
        return;
    }
    nodeState = nextNode->GetComponent<WaysControl>() ? "NextPoint" : "PreviousPoint";
}

}  // namespace qv
