/*
 * Opened and Closed record the times and flags that MayShow tests.
 */
#include "packages/adnet/house_ad_pacing.hpp"

namespace prowl::adnet {

bool HouseAdPacing::MayShow(double now) const {
    // Absorbs rounding, so a gap of 60 s is not refused at 59.9999999999 s.
    constexpr double kEps = 1e-9;
    if (showing_ || held_) return false;
    double played = played_ ? played_() : now - runStart_;
    if (played + kEps < firstAfter_) return false;
    return !anyShown_ || now + kEps >= lastClosed_ + gap_;
}

void HouseAdPacing::Opened(double now) {
    showing_ = true;
    anyShown_ = true;
    lastClosed_ = now;
}

void HouseAdPacing::Closed(double now) {
    showing_ = false;
    lastClosed_ = now;
}

}  // namespace prowl::adnet
