#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Node;

/// A signal's three lamps showing what the junction's cycle gives one node: green
/// for Go, yellow for Wait, red for Stop. Dark beyond 200 m of the player.
class TrafficLight : public Component {
public:
    /// metres: beyond this from the player every lamp is off
    static constexpr float kLitRange = 200.0f;

    Ref<GameObject> currentNode;
    Ref<GameObject> redLight;
    Ref<GameObject> yellowLight;
    Ref<GameObject> greenLight;
    Ref<Node> nodeComponent;

    void Start() override;
    void Update() override;
};

}  // namespace qv
