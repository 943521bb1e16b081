/*
 * Tracks which shadow casters stand still, so that a map of the resting ones stays usable until
 * one of them changes or goes missing. A frame runs BeginFrame, Note for each caster, then
 * EndFrame, after which the queries hold for that frame. A caster belongs to the map when its
 * generation equals the current one; 0 marks it as outside.
 */
#include "platform/render/RestingCasters.h"

#include <cstring>

namespace qv {

void RestingCasters::BeginFrame(std::uint64_t frame) {
    m_frameNumber = frame;
    m_frame.clear();
    m_restingSeen = 0;
    if (frame % kForgetFrames == 0) {
        std::erase_if(m_states, [frame](const auto& entry) { return frame - entry.second.seenFrame > kForgetFrames; });
        // m_order holds addresses of entries in m_states, so it cannot outlive an erase.
        m_order.clear();
    }
}

std::size_t RestingCasters::Note(std::uint64_t key, const void* mesh, int subMesh, std::uint64_t meshVersion,
                                 const Matrix4x4& matrix) {
    const std::size_t position = m_frame.size();
    bool added = false;
    State* found = nullptr;
    // Casters noted in the same order as before are found by position, without a map lookup.
    if (position < m_order.size() && m_order[position].first == key) {
        found = m_order[position].second;
    } else {
        const auto [it, inserted] = m_states.try_emplace(key);
        found = &it->second;
        added = inserted;
        if (position < m_order.size()) {
            m_order[position] = {key, found};
        } else {
            m_order.emplace_back(key, found);
        }
    }
    State& state = *found;
    const bool firstThisFrame = added || state.seenFrame != m_frameNumber;
    // The matrix is compared byte by byte, so the slightest difference counts as movement.
    const bool changed =
        !added && (state.mesh != mesh || state.subMesh != subMesh || state.meshVersion != meshVersion ||
                   std::memcmp(state.matrix.m, matrix.m, sizeof(matrix.m)) != 0);
    if (added || changed) {
        state.mesh = mesh;
        state.subMesh = subMesh;
        state.meshVersion = meshVersion;
        state.matrix = matrix;
        // What is there from the start is taken to stand still until it moves.
        state.movedFrame = added ? kNeverMoved : m_frameNumber;
        // A change spoils the map only if the caster was in it.
        if (changed && state.generation == m_generation) m_valid = false;
        state.generation = 0;
    }
    // The same surface noted twice in a frame counts once.
    if (firstThisFrame && m_generation != 0 && state.generation == m_generation) ++m_restingSeen;
    // Written last, since the first-time test above needs the previous value.
    state.seenFrame = m_frameNumber;
    m_frame.push_back(&state);
    return m_frame.size() - 1;
}

void RestingCasters::EndFrame() {
    // One of the resting map's casters was not noted: it is gone.
    if (m_restingSeen != m_restingCount) m_valid = false;
}

bool RestingCasters::Resting(const State& state) const {
    return state.movedFrame == kNeverMoved || m_frameNumber - state.movedFrame >= kRestFrames;
}

std::size_t RestingCasters::StartRestingMap() {
    // A new number drops every caster from the old map without visiting the states.
    ++m_generation;
    m_restingCount = 0;
    for (State* state : m_frame) {
        // A surface noted twice is in m_frame twice; the generation test keeps it from being
        // counted again.
        if (state->generation == m_generation || !Resting(*state)) continue;
        state->generation = m_generation;
        ++m_restingCount;
    }
    // The casters were noted before the map existed, so they are counted as seen here.
    m_restingSeen = m_restingCount;
    m_valid = true;
    return m_restingCount;
}

bool RestingCasters::InRestingMap(std::size_t index) const {
    return index < m_frame.size() && m_frame[index]->generation == m_generation && m_valid;
}

bool RestingCasters::AnyOutsideRestingMap() const {
    // Each caster of the map noted in this frame was counted once in m_restingSeen.
    return m_valid ? m_restingSeen < m_frame.size() : !m_frame.empty();
}

}  // namespace qv
