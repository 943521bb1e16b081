#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace qv {

class AIContoller;
class Node;

/// The traffic spawner, carried along with the player. Every 3 s it places cars on
/// free road nodes in a ring 30..150 m away, and pedestrians on the walk mesh within
/// about 20 m, up to the registry's caps for the whole scene.
class CreateAI : public Component {
public:
    /// metres: nearer than this no car is placed (the player would see it appear)
    static constexpr float kMinSpawnDistance = 30.0f;
    /// metres: farther than this no car is placed
    static constexpr float kMaxSpawnDistance = 150.0f;
    /// metres: radius of the search for road nodes
    static constexpr float kNodeSearchRadius = 300.0f;

    /// Layers the road nodes are on.
    std::uint32_t nodeMask = 0xFFFFFFFFu;
    /// seconds between two spawns of the same kind, counted down once a call
    float InstantiateTime = 2.0f;
    float vehicleTimer = 0.0f;
    float humanTimer = 0.0f;
    bool createVehicles = true;
    bool createHumans = true;
    Ref<AIContoller> AICScript;
    Ref<GameObject> AiVehicleCreated;
    /// The car template chosen last.
    Prefab AIVehicle;
    /// metres: a node with a car this near is not free
    float offsetDistance = 25.0f;
    int randomWay = 0;

    void Awake() override;

    void aicall();
    void InstantiateVehicle(Node* node);
    void CeateAIHuman(const Prefab& human);
};

}  // namespace qv
