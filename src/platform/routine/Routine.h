#pragma once
// Routines: C++20 coroutines owned by a component and driven by the frame loop.
//
//   Routine Blink() { while (true) { Close(); co_await Yielders::WaitForSeconds(0.5f); Open(); co_await
//   NextFrame{}; } } m_blink = StartRoutine(Blink());   // runs at once up to the first co_await
//   StopRoutine(m_blink);
//
// Waits: Yielders::WaitForSeconds(s) and Yielders::EndOfFrame (shared objects that hold no state of
// their own: the waiting routine keeps it), NextFrame{}, WaitUntil{predicate}, and another Routine
// (co_await Child() runs the child at once and resumes the parent when it ends).
// Routines waiting for seconds, the next frame, a predicate or a child resume after Update; routines
// waiting for the end of the frame resume after rendering. Frames come from a recycling pool, so
// steady-state routines do not touch the heap.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace mew {

class Component;

namespace detail {
void* RoutineFrameAlloc(std::size_t size);
void RoutineFrameFree(void* p, std::size_t size);
} // namespace detail

enum class WaitKind : uint8_t { None, NextFrame, Seconds, EndOfFrame, Until, Child };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;         // for Seconds: game time at which to resume
        uint64_t suspendedFrame = 0; // frame the wait began in; never resume in that same frame
        const std::function<bool()>* until = nullptr;
        std::coroutine_handle<promise_type> child{};
        std::coroutine_handle<promise_type> parent{};

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto parent = h.promise().parent;
                if (parent) {
                    parent.promise().child = {};
                    parent.promise().wait = WaitKind::None;
                    return parent;
                }
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        static void* operator new(std::size_t size) { return detail::RoutineFrameAlloc(size); }
        static void operator delete(void* p, std::size_t size) { detail::RoutineFrameFree(p, size); }

        // co_await another routine: it runs now; the parent resumes when it ends.
        struct ChildAwaiter;
        ChildAwaiter await_transform(Routine&& child);
        template <class T> decltype(auto) await_transform(T&& awaitable) {
            return std::forward<T>(awaitable);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { return std::exchange(m_handle, {}); }
    bool valid() const { return static_cast<bool>(m_handle); }

private:
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle{};
};

struct Routine::promise_type::ChildAwaiter {
    Handle child;
    explicit ChildAwaiter(Handle h) : child(h) {}
    ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ~ChildAwaiter() {
        if (child) child.destroy(); // the parent owns its child: stopping the parent stops both
    }
    bool await_ready() { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) {
        parent.promise().wait = WaitKind::Child;
        parent.promise().child = child;
        child.promise().parent = parent;
        return child;
    }
    void await_resume() {}
};

inline Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{child.Release()};
}

// Identifies a started routine; stale handles are harmless.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
// The clock the waits read; set by the scheduler.
double RoutineNow();
uint64_t RoutineFrame();
} // namespace detail

// Wait for a number of seconds of game time. Shared: obtain it from Yielders::WaitForSeconds.
class WaitForSeconds {
public:
    explicit WaitForSeconds(float seconds) : m_seconds(seconds) {}
    float seconds() const { return m_seconds; }

    struct Awaiter {
        float seconds;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const noexcept {
            auto& p = h.promise();
            p.wait = WaitKind::Seconds;
            p.resumeAt = detail::RoutineNow() + seconds;
            p.suspendedFrame = detail::RoutineFrame();
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return Awaiter{m_seconds}; }

private:
    float m_seconds;
};

// Wait until the frame has been rendered. Shared: Yielders::EndOfFrame.
class WaitForEndOfFrame {
public:
    struct Awaiter {
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const noexcept {
            h.promise().wait = WaitKind::EndOfFrame;
            h.promise().suspendedFrame = detail::RoutineFrame();
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {}; }
};

// Resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::NextFrame;
        h.promise().suspendedFrame = detail::RoutineFrame();
    }
    void await_resume() const noexcept {}
};

// Resume in the first routine phase (from the next frame on) in which the predicate holds.
// If it already holds, the routine goes straight on.
struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = WaitKind::Until;
        h.promise().until = &predicate;
        h.promise().suspendedFrame = detail::RoutineFrame();
    }
    void await_resume() const noexcept {}
};

} // namespace mew
