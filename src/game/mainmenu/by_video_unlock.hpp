#pragma once
// ByVideoUnlock: the shop's "watch a video for stars" button. PressToWatchVideo shows
// the rewarded video through the ad orchestrator; only a video watched to the end
// calls WatchVideo, which grants the menu controller's rewardedCoins. With no video
// loaded the orchestrator loads one instead and nothing is granted.
#include "engine/component.hpp"

namespace prowl {

class ByVideoUnlock : public Component {
public:
    void PressToWatchVideo();
    // The reward for a finished video: UI_Controller::reward of the menu.
    void WatchVideo();

private:
    bool waiting_ = false;  // a video was asked for and has not rewarded yet
};

}  // namespace prowl
