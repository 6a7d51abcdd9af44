#pragma once
// ScriptedAdMob: an AdMob client for tests. Each ad kind's loads succeed, fail with
// `failMessage` or stay pending until ResolvePending; a shown rewarded video ends as
// scripted; every request is recorded with its unit and extras. Events are raised
// at once, on the caller's stack, as the real client may do.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "packages/adnet/admob_client.hpp"

namespace prowl::adnet {

enum class LoadScript { Succeed, Fail, Pending };
enum class VideoScript { Finished, Skipped };

struct AdRequestRecord {
    std::string kind;  // "banner", "interstitial" or "rewarded"
    std::string adUnitId;
    AdRequest request;
};

class ScriptedAdMob : public AdMobClient, public std::enable_shared_from_this<ScriptedAdMob> {
public:
    class Banner : public BannerView {
    public:
        std::string adUnitId;
        AdSize size = AdSize::SmartBanner;
        AdPosition position = AdPosition::Top;
        bool destroyed = false;
        void LoadAd(const AdRequest& request) override;
        void Destroy() override { destroyed = true; }
        // The player taps the banner and comes back.
        void Click();

    private:
        friend class ScriptedAdMob;
        std::weak_ptr<ScriptedAdMob> client_;
    };

    class Interstitial : public InterstitialAd {
    public:
        std::string adUnitId;
        bool loaded = false;
        bool destroyed = false;
        bool showing = false;
        int shows = 0;
        void LoadAd(const AdRequest& request) override;
        bool IsLoaded() const override { return loaded && !destroyed; }
        void Show() override;
        void Destroy() override { destroyed = true; }
        // The player closes the shown ad.
        void Close();

    private:
        friend class ScriptedAdMob;
        std::weak_ptr<ScriptedAdMob> client_;
    };

    class RewardedVideo : public RewardBasedVideoAd {
    public:
        bool loaded = false;
        int shows = 0;
        void LoadAd(const AdRequest& request, const std::string& adUnitId) override;
        bool IsLoaded() const override { return loaded; }
        // Plays through opening, started, rewarded (when scripted Finished) and closed.
        void Show() override;

    private:
        friend class ScriptedAdMob;
        std::weak_ptr<ScriptedAdMob> client_;
    };

    LoadScript bannerLoads = LoadScript::Succeed;
    LoadScript interstitialLoads = LoadScript::Succeed;
    LoadScript rewardedLoads = LoadScript::Succeed;
    VideoScript video = VideoScript::Finished;
    std::string failMessage = "No fill";

    std::vector<std::string> initializedWith;
    std::vector<AdRequestRecord> requests;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;

    void Initialize(const std::string& appId) override { initializedWith.push_back(appId); }
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;
    RewardedVideo& rewarded();

    // Finishes every pending load: loaded when `succeed`, else failed with failMessage.
    void ResolvePending(bool succeed);
    // Requests of one kind, oldest first.
    std::vector<AdRequestRecord> RequestsOf(const std::string& kind) const;

private:
    // Records the request and loads as scripted: `finish(true)` loads, `finish(false)` fails.
    void Load(const std::string& kind, const std::string& unit, const AdRequest& request, LoadScript script,
              std::function<void(bool)> finish);

    std::shared_ptr<RewardedVideo> rewarded_;
    std::vector<std::function<void(bool)>> pending_;
};

}  // namespace prowl::adnet
