/*
 * Loads and shows ads through the clients that AdNetworks hands out, and turns their events into
 * log lines, new loads and game rewards. Start initialises the AdMob client first, then hooks the
 * rewarded video and asks for the first loads. Callbacks hold a Ref to this component, so one that
 * arrives after its destruction does nothing. The automatic banner is requested once, when
 * FirstScene loads, while the interstitial and the rewarded video are requested again by their
 * closed handlers. OnDestroy takes back the subscriptions to the scene manager and to the shared
 * video.
 */
#include "game/ads/admob_handler.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/scene_manager.hpp"
#include "game/flow/game_controller.hpp"
#include "game/flow/pref_keys.hpp"
#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/facebook_interstitial.hpp"
#include "packages/adnet/facebook_native_ad.hpp"
#include "packages/adnet/facebook_native_banner.hpp"
#include "packages/adnet/facebook_rewarded_video.hpp"

namespace prowl {

using namespace adnet;

namespace {
constexpr const char* kLog = "ads";
}

// Args is deduced from the handler's signature, so one wrapper serves EventArgs,
// AdFailedToLoadEventArgs and Reward events. The template can be defined here, outside the header,
// because it is private and called only from this source file.
template <class Args>
std::function<void(Sender, const Args&)> AdmobHandler::Bind(void (AdmobHandler::*handler)(Sender, const Args&)) {
    // The networks may outlive this orchestrator; a late event finds it gone and is dropped.
    Ref<AdmobHandler> self(this);
    return [self, handler](Sender sender, const Args& args) {
        if (AdmobHandler* h = self.get()) (h->*handler)(sender, args);
    };
}

void AdmobHandler::Awake() {
    DontDestroyOnLoad(gameObject());
    instance = this;
    // Without the automatic banner there is no subscription and sceneLoadedId_ stays 0, which the
    // removal code tests before it calls the scene manager.
    if (AutoStartBanner) {
        Ref<AdmobHandler> self(this);
        sceneLoadedId_ = SceneManager::AddSceneLoaded([self](Scene& s) {
            if (AdmobHandler* h = self.get()) h->OnSceneLoaded(s);
        });
    }
    // The four components are looked up only here. One that does not exist yet leaves its Ref
    // empty, and the methods that forward to it then do nothing.
    fb_reward_video = FindObjectOfType<FacebookRewardedVideo>();
    fb_nativeBanner = FindObjectOfType<FacebookNativeBanner>();
    fb_nativeAds = FindObjectOfType<FacebookNativeAd>();
    fb_interstitialAdScene = FindObjectOfType<FacebookInterstitial>();
}

void AdmobHandler::Start() {
    const std::string appId = AdmobAndroidID;
    // The unit ids are swapped before the requests at the end of Start read them. The application
    // id is not swapped.
    if (TestMode) {
        BannerID = kTestBannerID;
        InterstitialID = kTestInterstitialID;
        RewardVideoID = kTestRewardVideoID;
    }
    AdMob()->Initialize(appId);
    placements_ = AdNetworks::Placements();

    rewardBasedVideo = AdMob()->RewardBasedVideo();
    if (RewardBasedVideoAd* v = rewardBasedVideo.get()) {
        // Subscribes one handler and queues the matching removal in detachVideo_, so OnDestroy
        // needs no list of events of its own.
        auto attach = [this](auto& event, auto handler) {
            int id = event.Add(Bind(handler));
            // The removal keeps a plain reference to an event that lives inside the video, so it
            // must first check that the video still exists. A shared pointer here would instead
            // keep the video alive for as long as the removal is queued.
            std::weak_ptr<RewardBasedVideoAd> video = rewardBasedVideo;
            detachVideo_.push_back([video, &event, id] {
                if (video.lock()) event.Remove(id);
            });
        };
        attach(v->OnAdLoaded, &AdmobHandler::HandleRewardBasedVideoLoaded);
        attach(v->OnAdFailedToLoad, &AdmobHandler::HandleRewardBasedVideoFailedToLoad);
        attach(v->OnAdOpening, &AdmobHandler::HandleRewardBasedVideoOpened);
        attach(v->OnAdStarted, &AdmobHandler::HandleRewardBasedVideoStarted);
        attach(v->OnAdRewarded, &AdmobHandler::HandleRewardBasedVideoRewarded);
        attach(v->OnAdClosed, &AdmobHandler::HandleRewardBasedVideoClosed);
        attach(v->OnAdLeavingApplication, &AdmobHandler::HandleRewardBasedVideoLeftApplication);
    } else {
        Log::Warning(kLog, "the AdMob client has no rewarded video");
    }

    RequestInterstitial();
    RequestRewardBasedVideo();
    Load_Facebook_Interstitial();
}

// An id of 0 means there is no subscription, and resetting it keeps the same id from being removed
// twice. Clearing detachVideo_ does the same for the video's handlers.
void AdmobHandler::OnDestroy() {
    if (sceneLoadedId_) SceneManager::RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
    for (auto& detach : detachVideo_) detach();
    detachVideo_.clear();
}

void AdmobHandler::OnSceneLoaded(Scene& scene) {
    // Loads of other scenes are ignored and leave the subscription in place. On the first match
    // the flag and the subscription go before the banner is requested, so loading "Home", a level
    // and "Home" again gives one automatic banner.
    if (!AutoStartBanner || scene.name() != FirstScene) return;
    AutoStartBanner = false;
    if (sceneLoadedId_) SceneManager::RemoveSceneLoaded(sceneLoadedId_);
    sceneLoadedId_ = 0;
    RequestBanner();
}

// The client is fetched on first use and then kept, so a public method called before Start still
// gets one and later calls reach the same client.
AdMobClient* AdmobHandler::AdMob() {
    if (!admob_) admob_ = AdNetworks::AdMob();
    return admob_.get();
}

// While the pointer is null each call asks again, so a network bound after Start is still picked
// up.
PlacementNetwork* AdmobHandler::Placements() {
    if (!placements_) placements_ = AdNetworks::Placements();
    return placements_.get();
}

AdRequest AdmobHandler::BuildRequest() const {
    AdRequestBuilder builder;
    // The preference is read for each request, so a change in the settings panel affects the next
    // load and not an ad already loaded. Only the exact value "NPA" adds the extra; a key never
    // stored reads as keys::AdTypes.absent.
    if (Prefs::GetString(keys::AdTypes.name, keys::AdTypes.absent) == "NPA") builder.AddExtra("npa", "1");
    return builder.Build();
}

void AdmobHandler::RequestBanner() {
    // A banner still held would stay on screen with nothing left to remove it.
    if (bannerView) bannerView->Destroy();
    bannerView = AdMob()->CreateBannerView(BannerID, AdSize::SmartBanner, BannerAdPosition);
    if (!bannerView) {
        Log::Warning(kLog, "the AdMob client made no banner view");
        return;
    }
    // The handlers are attached before LoadAd, so an event raised during the load itself is not
    // missed.
    bannerView->OnAdLoaded.Add(Bind(&AdmobHandler::HandleOnAdLoaded));
    bannerView->OnAdFailedToLoad.Add(Bind(&AdmobHandler::HandleOnAdFailedToLoad));
    bannerView->OnAdOpening.Add(Bind(&AdmobHandler::HandleOnAdOpened));
    bannerView->OnAdClosed.Add(Bind(&AdmobHandler::HandleOnAdClosed));
    bannerView->OnAdLeavingApplication.Add(Bind(&AdmobHandler::HandleOnAdLeavingApplication));
    // Keep the view alive across its own load: a handler may request a new banner.
    auto view = bannerView;
    view->LoadAd(BuildRequest());
    // True means that a load was asked for, not that a banner has arrived: the failure handler
    // only logs and leaves the flag set.
    AdBanner = true;
}

// Can be called with no banner held. AutoStartBanner is left alone, so an automatic banner still
// waiting for its scene will come later.
void AdmobHandler::DestroyBanner() {
    if (bannerView) bannerView->Destroy();
    bannerView = nullptr;
    AdBanner = false;
}

void AdmobHandler::RequestInterstitial() {
    // An AdMob interstitial serves a single showing, so each request makes a new object with its
    // own handlers instead of loading the old one again.
    interstitial = AdMob()->CreateInterstitial(InterstitialID);
    if (!interstitial) {
        Log::Warning(kLog, "the AdMob client made no interstitial");
        return;
    }
    interstitial->OnAdLoaded.Add(Bind(&AdmobHandler::HandleOnAdLoadedInterstitial));
    interstitial->OnAdFailedToLoad.Add(Bind(&AdmobHandler::HandleOnAdFailedToLoadInterstitial));
    interstitial->OnAdOpening.Add(Bind(&AdmobHandler::HandleOnAdOpenedInterstitial));
    interstitial->OnAdClosed.Add(Bind(&AdmobHandler::HandleOnAdClosedInterstitial));
    interstitial->OnAdLeavingApplication.Add(Bind(&AdmobHandler::HandleOnAdLeavingApplicationInterstitial));
    // A second owner keeps the ad alive through its own load, should an event raised inside LoadAd
    // lead to `interstitial` being replaced.
    auto ad = interstitial;
    ad->LoadAd(BuildRequest());
}

void AdmobHandler::ShowInterstitial() {
    // Unlike ShowRewardVideoAd, this asks for no load when nothing is ready. New interstitials are
    // requested by Start and by the closed handler.
    if (!interstitial || !interstitial->IsLoaded()) return;
    // The close handler replaces `interstitial`; the shown one must live through Show.
    auto ad = interstitial;
    ad->Show();
}

void AdmobHandler::RequestRewardBasedVideo() {
    if (!rewardBasedVideo) rewardBasedVideo = AdMob()->RewardBasedVideo();
    if (!rewardBasedVideo) return;
    // One video object is reused for every load, so the unit id is passed with each load, where an
    // interstitial gets its id on creation.
    rewardBasedVideo->LoadAd(BuildRequest(), RewardVideoID);
}

// A call that finds no loaded video shows nothing. It starts a load, and a later call can show the
// result.
void AdmobHandler::ShowRewardVideoAd() {
    if (RewardAvailable()) rewardBasedVideo->Show();
    else RequestRewardBasedVideo();
}

bool AdmobHandler::RewardAvailable() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

// This and the next five methods test their Ref on each call, because the component may have gone
// with its scene. A missing component makes the call do nothing, without a log line.
void AdmobHandler::Load_Facebook_Interstitial() {
    if (FacebookInterstitial* c = fb_interstitialAdScene.get()) c->LoadInterstitial();
}
void AdmobHandler::Show_Facebook_Interstitial() {
    if (FacebookInterstitial* c = fb_interstitialAdScene.get()) c->ShowInterstitial();
}
// This method and the next start a load on their component; they make no separate show call.
void AdmobHandler::Show_Facebook_Banner() {
    if (FacebookNativeBanner* c = fb_nativeBanner.get()) c->LoadNativeBannerAd();
}
void AdmobHandler::Show_Facebook_NativeAds() {
    if (FacebookNativeAd* c = fb_nativeAds.get()) c->LoadNativeAd();
}
void AdmobHandler::Load_Facebook_Rewarded_Video() {
    if (FacebookRewardedVideo* c = fb_reward_video.get()) c->LoadRewardedVideo();
}
void AdmobHandler::Show_Facebook_Rewarded_Video() {
    if (FacebookRewardedVideo* c = fb_reward_video.get()) c->ShowRewardedVideo();
}

void AdmobHandler::ShowDefaultAd() {
    PlacementNetwork* net = Placements();
    if (net->IsReady()) net->Show();
    else Log::Info(kLog, "Ads not ready for default placement");
}

void AdmobHandler::Show_Placement_RewardedAd() {
    PlacementNetwork* net = Placements();
    // Readiness is asked for the same placement that is shown below, since the default placement
    // may be ready when this one is not.
    if (!net->IsReady(RewardedPlacementId)) {
        Log::Info(kLog, "Ads not ready for placement '" + RewardedPlacementId + "'");
        return;
    }
    Ref<AdmobHandler> self(this);
    ShowOptions options;
    options.resultCallback = [self](ShowResult result) {
        if (AdmobHandler* h = self.get()) h->HandleShowResult(result);
    };
    net->Show(RewardedPlacementId, std::move(options));
}

void AdmobHandler::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Failed: Log::Error(kLog, "The ad failed to be shown."); return;
        case ShowResult::Skipped: Log::Info(kLog, "The ad was skipped before reaching the end."); return;
        case ShowResult::Finished: break;
    }
    Log::Info(kLog, "The ad was successfully shown.");
    // The level is looked up when the result arrives, not when the ad starts, because the level
    // may have ended in between. In that case the reward is dropped with a warning.
    GameController* gc = FindObjectOfType<GameController>();
    if (!gc) {
        Log::Warning(kLog, "no level is running to give the extra time to");
        return;
    }
    // The network's callback must not see the level's errors.
    Engine::Guard(gc, "ExtraTime_reward", [gc] { gc->ExtraTime_reward(); });
}

void AdmobHandler::HandleOnAdLoaded(Sender, const EventArgs&) { Log::Info(kLog, "HandleAdLoaded event received"); }
void AdmobHandler::HandleOnAdFailedToLoad(Sender, const AdFailedToLoadEventArgs& args) {
    Log::Info(kLog, "HandleFailedToReceiveAd event received with message: " + args.Message);
}
void AdmobHandler::HandleOnAdOpened(Sender, const EventArgs&) { Log::Info(kLog, "HandleAdOpened event received"); }
void AdmobHandler::HandleOnAdClosed(Sender, const EventArgs&) { Log::Info(kLog, "HandleAdClosed event received"); }
void AdmobHandler::HandleOnAdLeavingApplication(Sender, const EventArgs&) {
    Log::Info(kLog, "HandleAdLeavingApplication event received");
}

// The interstitial handlers pass their events to the banner handlers, so both kinds of ad write
// the same log lines and the log does not tell them apart.
void AdmobHandler::HandleOnAdLoadedInterstitial(Sender s, const EventArgs& a) { HandleOnAdLoaded(s, a); }
void AdmobHandler::HandleOnAdFailedToLoadInterstitial(Sender s, const AdFailedToLoadEventArgs& a) {
    HandleOnAdFailedToLoad(s, a);
}
void AdmobHandler::HandleOnAdOpenedInterstitial(Sender s, const EventArgs& a) { HandleOnAdOpened(s, a); }
void AdmobHandler::HandleOnAdClosedInterstitial(Sender s, const EventArgs& a) {
    HandleOnAdClosed(s, a);
    // The next interstitial starts loading as soon as this one closes, which gives it the time
    // until the next ShowInterstitial to arrive.
    RequestInterstitial();
}
void AdmobHandler::HandleOnAdLeavingApplicationInterstitial(Sender s, const EventArgs& a) {
    HandleOnAdLeavingApplication(s, a);
}

void AdmobHandler::HandleRewardBasedVideoLoaded(Sender, const EventArgs&) {
    Log::Info(kLog, "HandleRewardBasedVideoLoaded event received");
}
void AdmobHandler::HandleRewardBasedVideoFailedToLoad(Sender, const AdFailedToLoadEventArgs& args) {
    Log::Info(kLog, "HandleRewardBasedVideoFailedToLoad event received with message: " + args.Message);
    // The load is not retried here; the callback lets its owner react. It is tested first because
    // calling an empty std::function throws.
    if (onRewardFailed) onRewardFailed();
}
void AdmobHandler::HandleRewardBasedVideoOpened(Sender, const EventArgs&) {
    Log::Info(kLog, "HandleRewardBasedVideoOpened event received");
}
void AdmobHandler::HandleRewardBasedVideoStarted(Sender, const EventArgs&) {
    Log::Info(kLog, "HandleRewardBasedVideoStarted event received");
}
// The Reward argument is not used, so onRewarded runs the same way whatever type or amount the ad
// unit reports.
void AdmobHandler::HandleRewardBasedVideoRewarded(Sender, const Reward&) {
    if (onRewarded) onRewarded();
}
void AdmobHandler::HandleRewardBasedVideoClosed(Sender, const EventArgs&) {
    Log::Info(kLog, "HandleRewardBasedVideoClosed event received");
    // Closing asks for the next video whether or not a reward was granted, since the reward
    // arrives as a separate event.
    RequestRewardBasedVideo();
}
void AdmobHandler::HandleRewardBasedVideoLeftApplication(Sender, const EventArgs&) {
    Log::Info(kLog, "HandleRewardBasedVideoLeftApplication event received");
}

}  // namespace prowl
