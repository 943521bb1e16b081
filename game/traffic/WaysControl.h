#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Node;

/// A junction of road paths. It offers up to four ways (the first path node of each
/// road leaving it) to the cars that arrive, and may run a light cycle: each phase
/// of `trafficNumbers` (a bit per way) is green for `TrafficTime` seconds, then every
/// controlled way waits 3 s on yellow before the next phase; the other phases are red.
/// The cycle only runs while the player is within 300 m.
class WaysControl : public Component {
public:
    enum class WayMode : int { Side = 1, Center = 2 };

    /// metres: beyond this from the player the light cycle stands still
    static constexpr float kCycleRange = 300.0f;
    /// seconds every controlled way shows Wait between two phases
    static constexpr float kWaitTime = 3.0f;

    /// Ways offered, 1..4.
    int ways = 1;
    /// Runs the light cycle.
    bool TCActive = false;
    /// The green phase, from 1.
    int TrafficNumber = 1;
    /// One bit mask per phase: bit j set puts way j + 1 in that phase.
    std::vector<int> trafficNumbers = {0, 0, 0};
    /// seconds of green per phase
    float TrafficTime = 0.0f;
    /// Phases in the cycle.
    int TrafficWays = 2;
    Ref<GameObject> way1;
    Ref<GameObject> way2;
    Ref<GameObject> way3;
    Ref<GameObject> way4;
    /// 1 (Side): a two-way road; 0: one-way for the car that takes it.
    int way1Mode = 0;
    int way2Mode = 0;
    int way3Mode = 0;
    int way4Mode = 1;
    /// Labels of the ways; their count bounds the ways the light cycle looks at.
    std::vector<std::string> trafficMode = {"Way1", "Way2", "Way3", "Way4"};
    float TrafficTimer = 0.0f;
    float TrafficWaitTimer = 0.0f;
    float stopDistance = 0.0f;
    std::array<Ref<Node>, 4> waysConnected;

    void Awake() override;
    void Start() override;
    void Update() override;

    /// Writes the phase's Go / Stop, or Wait between phases, into the controlled nodes.
    void TrafficController();

    /// Way k (1..4), or nothing.
    Ref<GameObject> Way(int k) const;
    /// The mode of way k (1..4), 0 outside.
    int WayModeOf(int k) const;
};

}  // namespace qv
