#pragma once
// PlayClock: the seconds a player has had the game open, kept across runs in
// "PlaySeconds" (written every few seconds and when the clock goes), so the ads'
// first-minutes grace is the player's, not the run's. Real time: a frozen level counts.
#include "engine/component.hpp"

namespace prowl {

class PlayClock : public Behaviour {
public:
    static constexpr double kWriteEvery = 10.0;  // real seconds between writes

    // Stored seconds plus those not yet written.
    static double Seconds();

    void Update() override;
    void OnDestroy() override;

private:
    static void Write();
    static inline double pending_ = 0.0;
    double sinceWrite_ = 0.0;
};

}  // namespace prowl
