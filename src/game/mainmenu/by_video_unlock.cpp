/*
 * Asks the ad handler for a rewarded video and passes its reward to the menu's UI_Controller. Each
 * press raises waiting_ and the first payout lowers it, so a repeated callback grants nothing.
 */
#include "game/mainmenu/by_video_unlock.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/ref.hpp"
#include "game/ads/admob_handler.hpp"
#include "game/mainmenu/ui_controller.hpp"

namespace prowl {

void ByVideoUnlock::PressToWatchVideo() {
    AdmobHandler* ads = FindObjectOfType<AdmobHandler>();
    if (!ads) {
        Log::Warning("shop", "ByVideoUnlock: no ad orchestrator");
        return;
    }
    waiting_ = true;
    // Held as a Ref and tested on use, since the callback may run after the button is gone.
    Ref<ByVideoUnlock> self(this);
    // Only a video this button asked for pays out, and only once.
    ads->onRewarded = [self] {
        ByVideoUnlock* me = self.get();
        if (!me || !me->waiting_) return;
        me->waiting_ = false;
        me->WatchVideo();
    };
    ads->ShowRewardVideoAd();
}

void ByVideoUnlock::WatchVideo() {
    if (UI_Controller* ui = FindObjectOfType<UI_Controller>()) ui->reward();
    else Log::Warning("shop", "ByVideoUnlock: no menu controller to reward");
}

}  // namespace prowl
