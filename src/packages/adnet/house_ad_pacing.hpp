#pragma once
// HouseAdPacing: the frequency caps of the house network, as real networks pace
// their full-screen ads: none in the first `firstAfter` seconds of a run, then at
// least `gap` seconds between the end of one full-screen ad and the start of the
// next, and never one over another. A rewarded video the player asked for is always
// served, but it counts as the last full-screen ad. Times are real seconds.
namespace prowl::adnet {

class HouseAdPacing {
public:
    HouseAdPacing(double firstAfter, double gap, double runStart)
        : firstAfter_(firstAfter), gap_(gap), runStart_(runStart) {}

    // Whether a full-screen ad may open at `now`.
    bool MayShow(double now) const;
    void Opened(double now);
    void Closed(double now);
    bool showing() const { return showing_; }

private:
    double firstAfter_, gap_, runStart_;
    double lastClosed_ = 0.0;
    bool anyShown_ = false;
    bool showing_ = false;
};

}  // namespace prowl::adnet
