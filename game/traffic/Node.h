#pragma once
#include <string>

#include "game/traffic/TrafficTypes.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"

namespace qv {

/// One point of a road path. Cars drive from node to node; either neighbour may
/// be a junction (`WaysControl`). A junction's light cycle writes `trafficMode`
/// into the nodes of its ways, and the traffic cars stop at a node that is not `Go`
/// when they approach the junction through it.
class Node : public Component {
public:
    Ref<GameObject> previousNode;
    Ref<GameObject> nextNode;
    /// metres: half-width of the road here, the bound of a car's lane offset
    float widthDistance = 5.0f;
    Color nodeColor = Color(0.0f, 1.0f, 0.0f);
    TrafficMode trafficMode = TrafficMode::Go;
    /// "NextPoint" when this node leads into a junction, else "PreviousPoint".
    std::string nodeState;
    /// "OnWay" (one-way) or "TwoWay", written by the junction and copied along the path.
    std::string mode = "OneWay";
    /// The road path's name, for the warnings about broken links.
    std::string parentPath;
    bool firistNode = false;
    bool lastNode = false;
    /// Set by a junction whose light cycle controls this node.
    bool trafficNode = false;

    void Awake() override;
};

}  // namespace qv
