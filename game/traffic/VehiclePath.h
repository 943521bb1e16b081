#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qv {

class Node;

/// A road path: its children are its nodes, in driving order. When it starts, every
/// node takes the mode (one-way or two-way) that the junction wrote into the first.
class VehiclePath : public Component {
public:
    Color pathColor = Color(0.0f, 1.0f, 1.0f);
    Ref<Node> nodeComponent;
    Ref<GameObject> firstNode;

    void Start() override;
};

}  // namespace qv
