#pragma once
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace qv {

/// Makes copies of a template at random points of a square around itself, one every
/// `TimeSpawn` seconds (the first `Delay` + `TimeSpawn` after start), while fewer than
/// `ObjectCount` objects tagged "Enemy" exist. Each copy is a little tougher than the
/// one before (more health, a bigger reward).
class EnemySpawner : public Component {
public:
    /// What is copied; with none set the spawner does nothing.
    Prefab ObjectSpawn;
    /// factor applied to each copy's scale
    float ScaleMult = 1.0f;
    /// Give each copy a random base scale (0 to 0.99).
    bool RandomScale = true;
    /// game-clock seconds of the last spawn (at start: start time + Delay)
    float timeSpawnTemp = 0.0f;
    /// seconds between spawns
    float TimeSpawn = 20.0f;
    /// Spawning goes on while fewer objects than this are tagged "Enemy".
    float ObjectCount = 0.0f;
    /// whole units of half-width of the square spawn area
    int Radiun = 0;
    /// seconds of extra wait before the first spawn
    float Delay = 3.0f;
    /// copies made so far
    int numberOfSpawned = 0;

    void Start() override;
    void Update() override;
};

}  // namespace qv
