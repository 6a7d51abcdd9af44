#pragma once
// Timed routines on C++20 coroutines. A member function returning Routine may
// `co_await WaitForSeconds{s}` (scaled game time: it stands still at time scale 0)
// or `co_await NextFrame{}`. Behaviour::StartRoutine runs the body at once up to its
// first wait; the scene resumes it after Update once its wait is over. Routines end
// with StopRoutine, StopAllRoutines, deactivating the owner's object, or destroying it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace prowl {

class Routine {
public:
    enum class Wait { None, Seconds, Frame };
    struct promise_type {
        Wait wait = Wait::None;
        double wakeTime = 0.0;       // game time at which a Seconds wait ends
        uint64_t wakeFrame = 0;      // first frame a Frame wait may resume in
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Drop(); h_ = std::exchange(o.h_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Drop(); }

    Handle Release() { return std::exchange(h_, {}); }

private:
    void Drop() { if (h_) h_.destroy(); h_ = {}; }
    Handle h_;
};

// Id of a started routine, for StopRoutine; 0 is none.
using RoutineId = uint64_t;

struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace prowl
