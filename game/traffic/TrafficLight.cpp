/*
 * Polls one path node each frame and shows its mode on three lamps. The mode itself comes from the
 * junction, whose `WaysControl` writes it into the node.
 */
#include "game/traffic/TrafficLight.h"

#include "game/traffic/AIContoller.h"
#include "game/traffic/Node.h"
#include "platform/math/Vector3.h"

namespace qv {
namespace {

// Touches the object only when its state changes; an unset lamp is skipped.
void Lamp(const Ref<GameObject>& lamp, bool on) {
    if (GameObject* object = lamp.Get(); object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace

void TrafficLight::Start() {
    // Looked up once, so `currentNode` must be set before this runs.
    if (GameObject* node = currentNode.Get()) nodeComponent = node->GetComponent<Node>();
}

void TrafficLight::Update() {
    GameObject* node = currentNode.Get();
    AIContoller* registry = AIContoller::manager.Get();
    GameObject* player = registry ? registry->player.Get() : nullptr;
    TrafficMode mode = TrafficMode::Go;
    // Stays false without a node, registry or player, which turns all three lamps off.
    bool lit = false;
    if (node && player && nodeComponent) {
        lit = Vector3::Distance(player->transform()->position(), node->transform()->position()) <= kLitRange;
        mode = nodeComponent->trafficMode;
    }
    Lamp(greenLight, lit && mode == TrafficMode::Go);
    Lamp(yellowLight, lit && mode == TrafficMode::Wait);
    Lamp(redLight, lit && mode == TrafficMode::Stop);
}

}  // namespace qv
