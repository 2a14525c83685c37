#pragma once
// An automation command that needs frames to run (advance, tap, waitfor, settle…), written as a
// coroutine that asks its driver for frames:
//
//   CommandTask Press(Vector2 p) { QueuePointer(p); co_await FrameRequest::One(); co_return json::object(); }
//
// The desktop driver runs the frames asked for at once, on the spot (Automation::Call); the page's
// driver lets the browser's own frames pass and resumes the command after them, so one command line
// can take many animation frames without blocking the page. The task ends with the command's answer
// fields, or with the exception a handler threw (rethrown by Result()).
#include <nlohmann/json.hpp>

#include <coroutine>
#include <exception>
#include <utility>

namespace mew {

// What a suspended command waits for.
struct FrameRequest {
    enum class Kind { Frame, Seconds, RealTimeFrame };
    Kind kind = Kind::Frame;
    double seconds = 0; // Seconds: game time to let pass

    // One frame of the engine's clock.
    static FrameRequest One() { return {Kind::Frame, 0}; }
    // Frames until `s` seconds of game time have passed (whole virtual frames on the desktop's clock).
    static FrameRequest For(double s) { return {Kind::Seconds, s}; }
    // One frame on the real clock: the desktop waits a few milliseconds and runs a frame of the time
    // that really passed (web requests finish meanwhile); the page simply waits for its next frame.
    static FrameRequest RealTime() { return {Kind::RealTimeFrame, 0}; }
};

class CommandTask {
public:
    struct promise_type {
        nlohmann::json result;
        std::exception_ptr error;
        FrameRequest request;

        CommandTask get_return_object() {
            return CommandTask{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_value(nlohmann::json value) { result = std::move(value); }
        void unhandled_exception() { error = std::current_exception(); }

        struct RequestAwaiter {
            FrameRequest request;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type> h) const noexcept {
                h.promise().request = request;
            }
            void await_resume() const noexcept {}
        };
        RequestAwaiter await_transform(FrameRequest r) { return RequestAwaiter{r}; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    CommandTask() = default;
    explicit CommandTask(Handle h) : m_handle(h) {}
    CommandTask(CommandTask&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    CommandTask& operator=(CommandTask&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    CommandTask(const CommandTask&) = delete;
    CommandTask& operator=(const CommandTask&) = delete;
    ~CommandTask() {
        if (m_handle) m_handle.destroy();
    }

    bool valid() const { return static_cast<bool>(m_handle); }
    bool done() const { return !m_handle || m_handle.done(); }
    // What the command waits for while it is not done.
    const FrameRequest& request() const { return m_handle.promise().request; }
    // Goes on after the frames asked for have run.
    void Resume() { m_handle.resume(); }
    // The answer fields of a finished command; rethrows what the command threw.
    nlohmann::json Result() {
        if (m_handle.promise().error) std::rethrow_exception(m_handle.promise().error);
        return std::move(m_handle.promise().result);
    }

private:
    Handle m_handle{};
};

} // namespace mew
