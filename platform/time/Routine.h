#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace qv {

/// What a suspended routine is waiting for.
enum class WaitKind : std::uint8_t { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedStep, Until, While };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double due = 0.0;             ///< game or real time at which a seconds wait is over
    std::uint64_t frame = 0;      ///< frame in which the wait began
    std::uint64_t fixedStep = 0;  ///< fixed-step counter when a fixed-step wait began
    std::function<bool()> condition;
};

/// A resumable sequence written as a C++20 coroutine: `Routine Fight() { co_await
/// WaitForSeconds(1); ... }`. Start it with Component::StartCoroutine, which runs it
/// at once up to its first wait; the engine resumes it when the wait is over.
class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    /// Hands the coroutine frame over to the scheduler.
    Handle Release() { return std::exchange(m_handle, {}); }
    bool Valid() const { return static_cast<bool>(m_handle); }

private:
    Handle m_handle;
};

/// Identifies a started routine; stopping a finished or unknown one does nothing.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
/// Fills in the wait of the suspending routine; the clocks come from the engine.
void BeginWait(WaitState& wait, WaitKind kind, double seconds, std::function<bool()> condition);
}  // namespace detail

template <WaitKind Kind>
struct TimedWait {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise().wait, Kind, seconds, {}); }
    void await_resume() const noexcept {}
};

/// Waits this many seconds of game (scaled) time.
using WaitForSeconds = TimedWait<WaitKind::Seconds>;
/// Waits this many seconds of real time, whatever the time scale.
using WaitForSecondsRealtime = TimedWait<WaitKind::RealSeconds>;

template <WaitKind Kind>
struct FrameWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise().wait, Kind, 0.0, {}); }
    void await_resume() const noexcept {}
};

/// Resumes in the routine pass of the next frame.
using NextFrame = FrameWait<WaitKind::NextFrame>;
/// Resumes at the end of the current frame, after drawing.
using WaitForEndOfFrame = FrameWait<WaitKind::EndOfFrame>;
/// Resumes after the next physics step.
using WaitForFixedUpdate = FrameWait<WaitKind::FixedStep>;

/// Goes on once the condition holds. Tested at once (no frame passes if it already
/// holds), then once per frame in the routine pass.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise().wait, WaitKind::Until, 0.0, condition); }
    void await_resume() const noexcept {}
};

/// Goes on once the condition stops holding; tested like WaitUntil.
struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const { return !condition(); }
    void await_suspend(Routine::Handle h) { detail::BeginWait(h.promise().wait, WaitKind::While, 0.0, condition); }
    void await_resume() const noexcept {}
};

}  // namespace qv
