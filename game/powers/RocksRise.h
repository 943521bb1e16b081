#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class Transform;

/// The rocks of the rock smash: each time they are shown, every child rock bursts up
/// out of the ground under the portal to its place over it, tumbling, and then hovers
/// there, turning slowly, until the portal closes.
class RocksRise : public Component {
public:
    /// seconds the rocks take to rise
    float riseSeconds = 0.5f;
    /// metres below its place a rock starts
    float depth = 3.0f;
    /// degrees a second a hovering rock turns
    float tumble = 90.0f;
    /// metres a hovering rock bobs up and down
    float bob = 0.15f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    /// 0 when the rocks have just been shown, 1 once they are up.
    float risen() const;

private:
    struct Rock {
        Transform* transform = nullptr;
        Vector3 rest;
        Quaternion restRotation;
        Vector3 axis;
    };
    std::vector<Rock> m_rocks;
    float m_time = 0.0f;
};

}  // namespace qv
