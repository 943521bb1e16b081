/*
 * Prepares the ways of a junction and runs its light cycle. `Awake` writes each way's road mode
 * into its node, `Start` caches the node components, and `Update` advances a green timer and then
 * a wait timer. `TrafficController` turns the phase and wait timer into node modes, which the
 * lamps read.
 */
#include "game/traffic/WaysControl.h"

#include <algorithm>

#include "game/traffic/AIContoller.h"
#include "game/traffic/Node.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"
#include "platform/time/Time.h"

namespace qv {

Ref<GameObject> WaysControl::Way(int k) const {
    switch (k) {
        case 1: return way1;
        case 2: return way2;
        case 3: return way3;
        case 4: return way4;
        default: return {};
    }
}

int WaysControl::WayModeOf(int k) const {
    switch (k) {
        case 1: return way1Mode;
        case 2: return way2Mode;
        case 3: return way3Mode;
        case 4: return way4Mode;
        default: return 0;
    }
}

void WaysControl::Awake() {
    for (int k = 1; k <= 4; ++k) {
        GameObject* way = Way(k).Get();
        // Ways numbered above `ways` keep their node's mode, even if an object is set.
        if (!way || ways < k) continue;
        if (Node* node = way->GetComponent<Node>()) node->mode = WayModeOf(k) == 1 ? "TwoWay" : "OnWay";
    }
}

void WaysControl::Start() {
    for (int k = 1; k <= 4; ++k) {
        if (GameObject* way = Way(k).Get()) waysConnected[static_cast<std::size_t>(k - 1)] = way->GetComponent<Node>();
    }
    // A full wait timer means "green phase running", so it must be set before the first
    // `TrafficController` call.
    TrafficWaitTimer = kWaitTime;
    if (TCActive) {
        TrafficTimer = TrafficTime;
        TrafficController();
    }
}

void WaysControl::Update() {
    if (!TCActive) return;
    AIContoller* registry = AIContoller::manager.Get();
    GameObject* player = registry ? registry->player.Get() : nullptr;
    if (!player) return;
    // Out of range, both timers freeze and the nodes keep their last modes.
    if (Vector3::Distance(player->transform()->position(), transform()->position()) >= kCycleRange) return;
    const float dt = Time::deltaTime();
    TrafficTimer = Mathf::MoveTowards(TrafficTimer, 0.0f, dt);
    // The exact comparison works because `MoveTowards` lands on its target instead of passing it.
    if (TrafficTimer == 0.0f) {
        TrafficWaitTimer = Mathf::MoveTowards(TrafficWaitTimer, 0.0f, dt);
        if (TrafficWaitTimer == 0.0f) {
            // Phases wrap from the last to 1: with two phases, 2 becomes 0, then 1.
            if (TrafficNumber >= TrafficWays) TrafficNumber = 0;
            TrafficNumber += 1;
            TrafficTimer = TrafficTime;
            TrafficWaitTimer = kWaitTime;
        }
    }
    TrafficController();
}

void WaysControl::TrafficController() {
    // Only four ways can be connected, whatever the number of labels.
    const std::size_t wayCount = std::min(trafficMode.size(), waysConnected.size());
    for (std::size_t i = 0; i < trafficNumbers.size(); ++i) {
        for (std::size_t j = 0; j < wayCount; ++j) {
            // A mask of 5 (binary 101) holds ways 1 and 3. Ways in no mask are never touched; for
            // a way in several masks the last one decides, so give each way one phase.
            if ((trafficNumbers[i] & (1 << j)) == 0) continue;
            Node* node = waysConnected[j].Get();
            if (!node) continue;
            if (TrafficWaitTimer == kWaitTime) {
                node->trafficMode = static_cast<int>(i) == TrafficNumber - 1 ? TrafficMode::Go : TrafficMode::Stop;
            } else {
                node->trafficMode = TrafficMode::Wait;
            }
            node->trafficNode = true;
        }
    }
}

}  // namespace qv
