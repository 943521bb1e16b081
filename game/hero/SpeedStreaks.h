#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/RandomStream.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;
class Transform;

/// The run's speed lines. The object sits on the follow camera and its children are
/// thin streaks lying along the view. Each starts over one side of the screen, well
/// clear of the middle where the hero runs, and rushes at the camera, so on screen it
/// streams outwards and off the edge; then it starts again farther off, at a place
/// drawn from a seeded stream. Shown while the hero runs.
class SpeedStreaks : public Component {
public:
    /// metres a second the streaks come at the camera
    float speed = 16.0f;
    /// metres from end to end of a streak
    float length = 1.6f;
    /// metres ahead of the camera a streak starts from, nearest and farthest (near
    /// enough to stay in front of the walls beside a pavement)
    float nearStart = 1.5f;
    float farStart = 6.0f;
    /// Where a streak starts across the screen, as fractions of the half width from
    /// the middle: between `innerEdge` and `outerEdge`, on either side.
    float innerEdge = 0.62f;
    float outerEdge = 0.96f;
    /// How far up or down it starts, as a fraction of the half height.
    float verticalReach = 0.8f;
    std::uint32_t seed = 0x57ea4;

    void OnEnable() override;
    void LateUpdate() override;

    /// The streak's far end `depth` metres ahead at `screen` (-1..1 across and up the
    /// view): the local position of its middle, in the camera's space.
    static Vector3 Place(Vector2 screen, float depth, float length, float tanHalfFov, float aspect);
    /// Where a point in the camera's space lies on screen, -1..1 across and up.
    static Vector2 OnScreen(Vector3 local, float tanHalfFov, float aspect);

private:
    void Restart(Transform& streak, bool anywhere);
    bool View(float& tanHalfFov, float& aspect) const;

    RandomStream m_random{seed};
};

}  // namespace qv
