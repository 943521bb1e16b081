#pragma once
#include <functional>
#include <utility>

#include "platform/math/Color.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace qv {

/// The value a tween drives. It learns its start and end when the tween starts
/// (after the delay) and is then written at eased progress each frame.
class TweenTrack {
public:
    virtual ~TweenTrack() = default;
    /// Reads the start and end values; called once, when the delay is over.
    virtual void Begin() = 0;
    /// Writes the value at eased progress `e`: exactly the start at 0 and the end
    /// at 1; overshooting eases go beyond either.
    virtual void Apply(float e) = 0;
};

namespace tween_detail {

inline float Interpolate(float a, float b, float e) { return a + (b - a) * e; }
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float e) { return Vector3::LerpUnclamped(a, b, e); }
inline Color Interpolate(const Color& a, const Color& b, float e) { return Color::LerpUnclamped(a, b, e); }
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float e) {
    return Quaternion::SlerpUnclamped(a, b, e);
}

}  // namespace tween_detail

/// A track over any value with a start reader, an end reader and a writer. Both
/// readers run in Begin, so "from" (and an end that depends on where the target
/// stands, such as a look-at) is taken when the tween starts, not when it is made.
template <typename T>
class PropertyTrack final : public TweenTrack {
public:
    using Reader = std::function<T()>;
    using Writer = std::function<void(const T&)>;

    PropertyTrack(Reader readStart, Reader readEnd, Writer write)
        : m_readStart(std::move(readStart)), m_readEnd(std::move(readEnd)), m_write(std::move(write)) {}

    void Begin() override {
        m_from = m_readStart();
        m_to = m_readEnd();
    }

    void Apply(float e) override {
        // Pinned ends, so a finished tween lands on its target bit for bit.
        if (e == 0.0f) {
            m_write(m_from);
        } else if (e == 1.0f) {
            m_write(m_to);
        } else {
            m_write(tween_detail::Interpolate(m_from, m_to, e));
        }
    }

private:
    Reader m_readStart;
    Reader m_readEnd;
    Writer m_write;
    T m_from{};
    T m_to{};
};

}  // namespace qv
