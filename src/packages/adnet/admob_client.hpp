#pragma once
// The AdMob client as the orchestrator uses it: initialisation with an application
// identifier, banner views, interstitials and the one shared rewarded-video object,
// all loaded with requests built from an empty builder with optional string extras.
// Implementations: HouseAdMob (the desktop's own house ads) and ScriptedAdMob (tests).
#include <map>
#include <memory>
#include <string>

#include "packages/adnet/ad_event.hpp"

namespace prowl::adnet {

struct AdRequest {
    std::map<std::string, std::string> extras;  // e.g. "npa" = "1" for non-personalised ads
};

class AdRequestBuilder {
public:
    AdRequestBuilder& AddExtra(std::string key, std::string value) {
        request_.extras[std::move(key)] = std::move(value);
        return *this;
    }
    AdRequest Build() const { return request_; }

private:
    AdRequest request_;
};

enum class AdSize { SmartBanner };  // full screen width, height by screen size

// Where a banner sits on screen; the numbers are the configured values.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// The five events a banner and an interstitial raise.
struct AdEvents {
    AdEvent<EventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdLeavingApplication;
};

// A banner shown once loaded, until destroyed.
class BannerView : public AdEvents {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    // Removes the banner from the screen for good; later calls do nothing.
    virtual void Destroy() = 0;
};

// A full-screen ad: load, ask, show; one showing per load.
class InterstitialAd : public AdEvents {
public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows the loaded ad; does nothing when none is loaded.
    virtual void Show() = 0;
    virtual void Destroy() = 0;
};

// The client's single rewarded-video object, reloaded after each showing.
class RewardBasedVideoAd {
public:
    virtual ~RewardBasedVideoAd() = default;
    virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;

    AdEvent<EventArgs> OnAdLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnAdFailedToLoad;
    AdEvent<EventArgs> OnAdOpening;
    AdEvent<EventArgs> OnAdStarted;
    AdEvent<Reward> OnAdRewarded;
    AdEvent<EventArgs> OnAdClosed;
    AdEvent<EventArgs> OnAdLeavingApplication;
};

class AdMobClient {
public:
    virtual ~AdMobClient() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    // Always the same object.
    virtual std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() = 0;
};

}  // namespace prowl::adnet
