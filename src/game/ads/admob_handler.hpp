#pragma once
// AdmobHandler: the one orchestrator over the three ad networks.
#include <functional>
#include <string>

#include "engine/component.hpp"

namespace prowl {

class AdmobHandler : public Behaviour {
public:
    void RequestBanner();
    void DestroyBanner();
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    void ShowRewardVideoAd();
    bool RewardAvailable();

    void Load_Facebook_Interstitial();
    void Show_Facebook_Interstitial();
    void Show_Facebook_Banner();
    void Show_Facebook_NativeAds();
    void Load_Facebook_Rewarded_Video();
    void Show_Facebook_Rewarded_Video();

    void ShowDefaultAd();
    void Show_Placement_RewardedAd();
};

}  // namespace prowl
