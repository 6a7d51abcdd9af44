#pragma once
// AdmobHandler: the one orchestrator over the three ad networks. It initialises
// AdMob and keeps one banner, one interstitial and the shared rewarded video,
// reloading the interstitial and the video after each showing; it forwards to the
// four Audience Network components of the loaded scenes; and it shows the placement
// network's default and rewarded placements, a finished rewarded placement giving
// the running level its extra time. It reaches the networks only through the
// clients bound in AdNetworks. It survives every scene load.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "packages/adnet/admob_client.hpp"
#include "packages/adnet/facebook_interstitial.hpp"
#include "packages/adnet/facebook_native_ad.hpp"
#include "packages/adnet/facebook_native_banner.hpp"
#include "packages/adnet/facebook_rewarded_video.hpp"
#include "packages/adnet/placement_network.hpp"

namespace prowl {

class Scene;

using OnRewarded = std::function<void()>;
using OnRewardFailed = std::function<void()>;

class AdmobHandler : public Behaviour {
public:
    // AdMob's published test units, used instead of the configured ones in TestMode.
    static constexpr const char* kTestBannerID = "ca-app-pub-3940256099942544/6300978111";
    static constexpr const char* kTestInterstitialID = "ca-app-pub-3940256099942544/1033173712";
    static constexpr const char* kTestRewardVideoID = "ca-app-pub-3940256099942544/5224354917";

    // Set on first load; callers look the orchestrator up by type instead.
    static inline Ref<AdmobHandler> instance;

    std::string AdmobAndroidID;  // application identifier passed to initialisation
    std::string AdmobIosID;      // for a build on the other phone platform; not read here
    std::string BannerID;
    std::string InterstitialID;
    std::string RewardVideoID;
    bool TestMode = false;
    bool AdBanner = false;  // a banner was requested and not destroyed since
    std::shared_ptr<adnet::BannerView> bannerView;
    std::shared_ptr<adnet::InterstitialAd> interstitial;
    std::shared_ptr<adnet::RewardBasedVideoAd> rewardBasedVideo;
    std::string FirstScene = "Home";  // its load brings the automatic banner, once
    bool AutoStartBanner = true;
    adnet::AdPosition BannerAdPosition = adnet::AdPosition::Top;
    OnRewarded onRewarded;          // the AdMob rewarded video granted its reward
    OnRewardFailed onRewardFailed;  // the AdMob rewarded video failed to load
    Ref<adnet::FacebookRewardedVideo> fb_reward_video;
    Ref<adnet::FacebookNativeBanner> fb_nativeBanner;
    Ref<adnet::FacebookNativeAd> fb_nativeAds;
    Ref<adnet::FacebookInterstitial> fb_interstitialAdScene;
    std::string RewardedPlacementId = "rewardedVideo";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OnSceneLoaded(Scene& scene);

    // A new banner at BannerAdPosition, replacing (and destroying) the one held.
    void RequestBanner();
    void DestroyBanner();
    // Shows the AdMob interstitial if one has loaded; nothing otherwise.
    void ShowInterstitial();
    void RequestRewardBasedVideo();
    // Shows the rewarded video if loaded, else asks for a new load.
    void ShowRewardVideoAd();
    bool RewardAvailable();

    void Load_Facebook_Interstitial();
    void Show_Facebook_Interstitial();
    void Show_Facebook_Banner();
    void Show_Facebook_NativeAds();
    void Load_Facebook_Rewarded_Video();
    void Show_Facebook_Rewarded_Video();

    // The default placement if ready, else a "not ready" log line.
    void ShowDefaultAd();
    // The rewarded placement if ready, its result going to HandleShowResult.
    void Show_Placement_RewardedAd();
    // Only Finished rewards: the level's GameController gets its extra time.
    void HandleShowResult(adnet::ShowResult result);

    void HandleOnAdLoaded(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleOnAdFailedToLoad(adnet::Sender sender, const adnet::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpened(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleOnAdClosed(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleOnAdLeavingApplication(adnet::Sender sender, const adnet::EventArgs& args);

    void HandleOnAdLoadedInterstitial(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleOnAdFailedToLoadInterstitial(adnet::Sender sender, const adnet::AdFailedToLoadEventArgs& args);
    void HandleOnAdOpenedInterstitial(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleOnAdClosedInterstitial(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleOnAdLeavingApplicationInterstitial(adnet::Sender sender, const adnet::EventArgs& args);

    void HandleRewardBasedVideoLoaded(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleRewardBasedVideoFailedToLoad(adnet::Sender sender, const adnet::AdFailedToLoadEventArgs& args);
    void HandleRewardBasedVideoOpened(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleRewardBasedVideoStarted(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleRewardBasedVideoRewarded(adnet::Sender sender, const adnet::Reward& args);
    void HandleRewardBasedVideoClosed(adnet::Sender sender, const adnet::EventArgs& args);
    void HandleRewardBasedVideoLeftApplication(adnet::Sender sender, const adnet::EventArgs& args);

private:
    void RequestInterstitial();
    adnet::AdRequest BuildRequest() const;
    adnet::AdMobClient* AdMob();
    adnet::PlacementNetwork* Placements();
    template <class Args>
    std::function<void(adnet::Sender, const Args&)> Bind(void (AdmobHandler::*handler)(adnet::Sender, const Args&));

    std::shared_ptr<adnet::AdMobClient> admob_;
    std::shared_ptr<adnet::PlacementNetwork> placements_;
    std::vector<std::function<void()>> detachVideo_;  // undoes the rewarded-video handlers
    int sceneLoadedId_ = 0;
};

}  // namespace prowl
