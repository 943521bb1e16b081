#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

class Camera;
struct CityLayout;

/// The render benchmark's camera run: a fixed street-level path down an avenue,
/// the same every run, frame by frame (not by time), so figures taken on different
/// machines or builds see the same pictures. It moves 0.8 m a frame, looks a little
/// up the street and sways 10 degrees to either side, and starts again at the far end.
class RenderBenchPath {
public:
    struct Pose {
        Vector3 position;
        Quaternion rotation;
    };

    /// Up the north-south avenue nearest the city's centre, in the right-hand lane,
    /// from the harbour road to the northern edge.
    static RenderBenchPath ThroughCity(const CityLayout& layout);
    /// Along the middle street of the benchmark block grid ("RenderBenchCity").
    static RenderBenchPath AlongBlockGrid();
    /// The city of the open scene when it has one, else the block grid.
    static RenderBenchPath ForOpenScene();

    Pose At(long frame) const;
    /// Puts the camera's object where the path is at `frame`.
    void Place(Camera& camera, long frame) const;

    const Vector3& start() const { return m_start; }
    float length() const { return m_length; }

private:
    RenderBenchPath(Vector3 start, float length) : m_start(start), m_length(length) {}

    Vector3 m_start;
    /// metres along +z before the path starts again
    float m_length;
};

}  // namespace qv
