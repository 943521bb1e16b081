#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/math/Matrix4x4.h"

namespace qv {

/// Which of the sun's shadow casters stand still, frame to frame, so that a shadow map of
/// them (the resting map) can be drawn once and reused while only what moves is drawn
/// each frame. A caster is one surface (a renderer's sub-mesh) under a key of the caller's.
///
/// A caster seen for the first time is taken to be at rest; one that moves, changes mesh
/// or changes shape is moving until it has held still for `kRestFrames`. The resting map
/// holds the casters at rest when it was started; it stops matching the world as soon as
/// one of them moves or changes, or is not noted in a frame (destroyed, hidden). Casters
/// that come to rest later join at the next resting map.
class RestingCasters {
public:
    static constexpr std::uint64_t kRestFrames = 60;
    /// Casters not noted for this many frames are forgotten.
    static constexpr std::uint64_t kForgetFrames = 600;

    /// Starts the list of casters of `frame` (frames count up).
    void BeginFrame(std::uint64_t frame);
    /// Notes a caster of this frame where it is now; returns its index in the frame's list.
    std::size_t Note(std::uint64_t key, const void* mesh, int subMesh, std::uint64_t meshVersion,
                     const Matrix4x4& matrix);
    /// Ends the frame's list. Call before the questions below.
    void EndFrame();

    /// True while the resting map still shows its casters as they are.
    bool RestingMapHolds() const { return m_valid; }
    /// Starts a new resting map of every caster at rest in this frame; returns how many.
    std::size_t StartRestingMap();
    /// Marks the resting map stale (the caller moved its view or the sun turned).
    void Invalidate() { m_valid = false; }
    /// Whether the frame's caster `index` is drawn in the resting map.
    bool InRestingMap(std::size_t index) const;
    /// Whether some caster of this frame is not in the resting map (it must be drawn on top).
    bool AnyOutsideRestingMap() const;
    /// A number that changes with every new resting map.
    std::uint64_t generation() const { return m_generation; }
    std::size_t trackedCount() const { return m_states.size(); }

private:
    static constexpr std::uint64_t kNeverMoved = ~0ull;
    struct State {
        const void* mesh = nullptr;
        int subMesh = 0;
        std::uint64_t meshVersion = 0;
        Matrix4x4 matrix;
        std::uint64_t movedFrame = kNeverMoved;
        std::uint64_t seenFrame = 0;
        std::uint64_t generation = 0;
    };
    bool Resting(const State& state) const;

    std::unordered_map<std::uint64_t, State> m_states;
    /// The keys in the order they were noted, with their states: casters come in the same
    /// order frame after frame, so most are found here without a lookup.
    std::vector<std::pair<std::uint64_t, State*>> m_order;
    std::vector<State*> m_frame;
    std::uint64_t m_frameNumber = 0;
    std::uint64_t m_generation = 0;
    std::size_t m_restingCount = 0;
    std::size_t m_restingSeen = 0;
    bool m_valid = false;
};

}  // namespace qv
