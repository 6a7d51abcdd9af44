/*
 * Runs coroutines and delayed calls on behalf of behaviours. A routine runs to its first wait
 * inside StartRoutine and is then listed; RunRoutines resumes it when its frame and time have
 * come. Invokes wait in a list of their own for RunInvokes. Entries hold a weak life token of
 * their owner, so those of a dead owner are dropped, not run. Stopping and cancelling only mark
 * entries, and the two Run functions erase them after their loops, which keeps indices valid
 * during a pass.
 */
#include <algorithm>

#include "engine/engine_impl.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"

namespace prowl {

RoutineId Engine::StartRoutine(Behaviour* owner, Routine r) {
    // From here the engine owns the coroutine frame, and each path must either list it or destroy
    // it.
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->destroyed_) {
        Log::Warning("engine", "StartRoutine on an inactive object '" +
                                   (owner->gameObject() ? owner->gameObject()->name : std::string("?")) + "'");
        h.destroy();
        return 0;
    }
    RoutineEntry e{owner, owner->LifeToken(), impl_->nextRoutine++, h};
    // The id is returned even when the routine ends in its first run; it then matches no entry. 0
    // means nothing was started.
    RoutineId id = e.id;
    if (Resume(e)) impl_->routines.push_back(e);
    return id;
}

// Runs the routine to its next wait; false once it has ended (and is freed).
bool Engine::Resume(RoutineEntry& e) {
    // A routine may start another from inside, which nests Resume. The outer routine's state is
    // saved here and put back after the inner one yields.
    auto prevRunning = impl_->running;
    bool prevStopped = impl_->runningStopped;
    auto prevId = impl_->runningId;
    auto prevOwner = impl_->runningOwner;
    impl_->running = e.handle;
    impl_->runningId = e.id;
    impl_->runningOwner = e.owner;
    impl_->runningStopped = false;
    // Cleared so that a Seconds wait from the last round does not linger.
    e.handle.promise().wait = Routine::Wait::None;
    e.handle.resume();
    // Read before the outer state is restored, which overwrites the flag.
    bool stopped = impl_->runningStopped;
    impl_->running = prevRunning;
    impl_->runningId = prevId;
    impl_->runningOwner = prevOwner;
    impl_->runningStopped = prevStopped;
    if (stopped) {
        // A frame can be destroyed only while suspended, so a routine that stopped itself is freed
        // here, after it has yielded.
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    auto& p = e.handle.promise();
    if (p.error) {
        // Taken out of the promise first, then rethrown inside Guard with the owner as context.
        // The done() check below still frees the frame.
        auto err = p.error;
        p.error = nullptr;
        Guard(e.owner, "routine", [&] { std::rethrow_exception(err); });
    }
    if (e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    return true;
}

void Engine::StopRoutine(Behaviour* owner, RoutineId id) {
    for (auto& e : impl_->routines)
        if (e.owner == owner && e.id == id && e.handle) Kill(e);
    // Covers a routine in its first run, which is not in the list yet. Ids start at 1, so 0
    // matches nothing.
    if (id != 0 && impl_->running && impl_->runningId == id) impl_->runningStopped = true;
}

void Engine::StopAllRoutines(Behaviour* owner) {
    for (auto& e : impl_->routines)
        if (e.owner == owner && e.handle) Kill(e);
    if (impl_->running && impl_->runningOwner == owner) impl_->runningStopped = true;
}

void Engine::Kill(RoutineEntry& e) {
    // The running routine is only flagged, and Resume frees it through its own copy of the handle.
    // The cleared handle tells RunRoutines to erase the entry.
    if (e.handle == impl_->running) impl_->runningStopped = true;
    else e.handle.destroy();
    e.handle = {};
}

void Engine::AddInvoke(Behaviour* owner, std::string name, std::function<void()> fn, float delay, float period) {
    // The due time is absolute game time: at time 10 a delay of 0.5 gives 10.5. A negative delay
    // counts as 0.
    impl_->invokes.push_back(
        {owner, owner->LifeToken(), std::move(name), std::move(fn), Time::time + double(std::max(0.f, delay)), period});
}

void Engine::CancelInvoke(Behaviour* owner, const std::string* name) {
    for (auto& e : impl_->invokes)
        if (e.owner == owner && (!name || e.name == *name)) e.dead = true;
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string* name) const {
    for (auto& e : impl_->invokes)
        if (!e.dead && e.owner == owner && (!name || e.name == *name)) return true;
    return false;
}

void Engine::RunRoutines() {
    auto& rs = impl_->routines;
    // Fixed before the loop: routines started during this pass have already run to their first
    // wait and get their next turn in a later pass.
    const size_t n = rs.size();
    for (size_t i = 0; i < n; ++i) {
        // A copy, because resuming may add routines and move the vector.
        RoutineEntry e = rs[i];
        if (!e.handle) continue;
        // The owner is gone, so the frame is freed without being resumed.
        if (e.token.expired()) {
            rs[i].handle.destroy();
            rs[i].handle = {};
            continue;
        }
        auto& p = e.handle.promise();
        // Both conditions must hold: the wake frame is reached and, for a Seconds wait, the time
        // too, with a small tolerance for rounding.
        bool ready = Time::frameCount >= p.wakeFrame &&
                     (p.wait != Routine::Wait::Seconds || Time::time >= p.wakeTime - 1e-9);
        if (!ready) continue;
        if (!Resume(e)) {
            // The entry may have moved if a routine started another; find it by id.
            for (auto& r : rs)
                if (r.id == e.id) r.handle = {};
        }
    }
    rs.erase(std::remove_if(rs.begin(), rs.end(), [](const RoutineEntry& r) { return !r.handle; }), rs.end());
}

void Engine::RunInvokes() {
    auto& iv = impl_->invokes;
    // Invokes added by the calls below wait for the next pass.
    const size_t n = iv.size();
    for (size_t i = 0; i < n; ++i) {
        if (iv[i].dead) continue;
        if (iv[i].token.expired()) {
            iv[i].dead = true;
            continue;
        }
        // Long frames catch up, but never spin.
        for (int fired = 0; fired < 16 && !iv[i].dead && Time::time >= iv[i].next - 1e-9; ++fired) {
            Behaviour* owner = iv[i].owner;
            auto fn = iv[i].fn;  // the call may add invokes and move the vector
            // Moves on from the due time, not from now, which keeps the rhythm. With period 0.1,
            // due at 10.0 and time 10.35, it fires four times and is next due at 10.4. It is
            // updated before the call, so a cancel from inside the call still holds.
            if (iv[i].period > 0.f) iv[i].next += iv[i].period;
            else iv[i].dead = true;
            // On an inactive object the turn is used up without a call; a single invoke is then
            // lost, not postponed.
            if (owner->gameObject() && owner->gameObject()->activeInHierarchy())
                Guard(owner, ("invoke " + iv[i].name).c_str(), fn);
        }
    }
    iv.erase(std::remove_if(iv.begin(), iv.end(), [](const InvokeEntry& e) { return e.dead; }), iv.end());
}

}  // namespace prowl
