/*
 * Gathers real time in memory and moves whole seconds to the stored total at intervals and on
 * destruction.
 */
#include "game/flow/play_clock.hpp"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/time.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

double PlayClock::Seconds() { return std::max(0, keys::Get(keys::PlaySeconds)) + pending_; }

void PlayClock::Write() {
    // The store holds integers, so the fraction stays pending: 10.4 writes 10 and keeps 0.4.
    double whole = std::floor(pending_);
    if (whole < 1.0) return;
    double total = std::min(double(INT_MAX), std::max(0, keys::Get(keys::PlaySeconds)) + whole);
    keys::Set(keys::PlaySeconds, int(total));
    pending_ -= whole;
}

void PlayClock::Update() {
    pending_ += std::max(0.f, Time::unscaledDeltaTime);
    sinceWrite_ += std::max(0.f, Time::unscaledDeltaTime);
    if (sinceWrite_ < kWriteEvery) return;
    sinceWrite_ = 0.0;
    Write();
}

void PlayClock::OnDestroy() { Write(); }

}  // namespace prowl
