#pragma once
// HouseAdPacing: the frequency caps of the house network, paced for a player rather
// than for fill: none in the player's first `firstAfter` seconds of play (counted
// across runs when a play clock is given), then at least `gap` seconds between the end
// of one full-screen ad and the start of the next, never one over another, and none
// while the game holds them back (the moment right after a level's first loss). A
// rewarded video the player asked for is always served, but it counts as the last
// full-screen ad. Times are real seconds.
#include <functional>

namespace prowl::adnet {

class HouseAdPacing {
public:
    // `played`: seconds of play so far, across runs; unset, play counts from `runStart`.
    HouseAdPacing(double firstAfter, double gap, double runStart, std::function<double()> played = {})
        : firstAfter_(firstAfter), gap_(gap), runStart_(runStart), played_(std::move(played)) {}

    // Whether a full-screen ad may open at `now`.
    bool MayShow(double now) const;
    void Opened(double now);
    void Closed(double now);
    bool showing() const { return showing_; }

    // While held, no full-screen ad opens (a rewarded video the player asks for still does).
    void Hold(bool held) { held_ = held; }
    bool held() const { return held_; }
    void SetPlayClock(std::function<double()> played) { played_ = std::move(played); }

private:
    double firstAfter_, gap_, runStart_;
    std::function<double()> played_;
    double lastClosed_ = 0.0;
    bool anyShown_ = false;
    bool showing_ = false;
    bool held_ = false;
};

}  // namespace prowl::adnet
