#include "engine/routine.hpp"

#include "engine/time.hpp"

namespace prowl {

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Seconds;
    p.wakeTime = Time::time + double(seconds);
    // Even a zero wait lasts until a later frame.
    p.wakeFrame = Time::frameCount + 1;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = Routine::Wait::Frame;
    p.wakeFrame = Time::frameCount + 1;
}

}  // namespace prowl
