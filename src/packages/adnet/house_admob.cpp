/*
 * Serves banners, interstitials and one shared rewarded video as house ads. LoadAd sets a timer on
 * HouseAdHost; when it fires, the ad either raises its failure event or becomes ready and raises
 * OnAdLoaded. Show on a full-screen ad spends that load and opens a HouseAdPanel, whose callbacks
 * are turned into the ad's own events. Both full-screen kinds report their opening and close to
 * the pacing object in the options, but only the interstitial asks it for permission. Timers and
 * panels hold weak pointers to the ads, so they do not keep a dropped ad alive.
 */
#include "packages/adnet/house_admob.hpp"

#include <functional>
#include <utility>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "packages/adnet/house_ad_pacing.hpp"
#include "engine/ref.hpp"
#include "packages/adnet/house_ad_host.hpp"
#include "packages/adnet/house_ad_panel.hpp"
#include "packages/adnet/house_widgets.hpp"

namespace prowl::adnet {

using namespace widgets;

namespace {

const AdFailedToLoadEventArgs kNoFill{"No fill"};
constexpr float kBannerHeight = 90.f;
constexpr Color kBannerColor{0.12f, 0.2f, 0.14f, 0.96f};
constexpr Color kAccent{0.93f, 0.55f, 0.13f, 1.f};

// A load that has finished: "No fill" while the house ads are off, else loaded.
template <class Ad>
void FinishLoad(Ad* ad, bool enabled, bool& loaded) {
    if (!enabled) {
        ad->OnAdFailedToLoad.Raise(ad, kNoFill);
        return;
    }
    // Set before the event, so a handler that calls Show straight from OnAdLoaded finds the ad
    // ready.
    loaded = true;
    ad->OnAdLoaded.Raise(ad);
}

// A full-screen house panel the pacing counts from its opening to its close, after
// which `closed` runs.
HouseAdPanel* OpenPaced(const HousePanelContent& content, const std::shared_ptr<HouseAdPacing>& pacing,
                        std::function<void()> closed) {
    HouseAdPanel* panel = HouseAdPanel::Open(content);
    pacing->Opened(Time::unscaledTime);
    // The callback owns a share of the pacing, so the close is recorded even if the ad object is
    // gone by then. Without that record showing() would stay true and MayShow would refuse every
    // later ad.
    panel->onClosed = [pacing, closed = std::move(closed)](bool) {
        // Recorded before `closed` runs, so a handler that tries another interstitial at once is
        // measured against this close.
        pacing->Closed(Time::unscaledTime);
        closed();
    };
    return panel;
}

// Anchors of a full-width banner strip.
void BannerAnchors(AdPosition p, glm::vec2& anchorMin, glm::vec2& anchorMax) {
    // Both anchors get the same y, so the strip spans the full width and takes its height from
    // kBannerHeight. The left and right variants therefore give the same result as the plain
    // bottom one.
    float y = 1.f;
    switch (p) {
        case AdPosition::Bottom:
        case AdPosition::BottomLeft:
        case AdPosition::BottomRight: y = 0.f; break;
        case AdPosition::Center: y = 0.5f; break;
        default: y = 1.f; break;
    }
    anchorMin = {0.f, y};
    anchorMax = {1.f, y};
}

// Must be owned by a shared_ptr, as CreateBannerView does, because loading and building call
// shared_from_this. The same holds for the two ad classes below.
class HouseBannerView : public BannerView, public std::enable_shared_from_this<HouseBannerView> {
public:
    HouseBannerView(const HouseAdOptions& o, AdPosition p) : options_(o), position_(p) {}

    void LoadAd(const AdRequest&) override {
        if (destroyed_) return;
        std::weak_ptr<HouseBannerView> weak = shared_from_this();
        HouseAdHost::Get().After(options_.loadSeconds, [weak] {
            if (auto self = weak.lock()) self->Loaded();
        });
    }

    void Destroy() override {
        destroyed_ = true;
        // The namespace is spelled out because the member Destroy hides the free function of that
        // name.
        if (GameObject* g = strip_.get()) prowl::Destroy(g);
        strip_ = nullptr;
    }

private:
    void Loaded() {
        // Destroy may have run while the timer was pending; building now would leave a strip that
        // nobody removes.
        if (destroyed_) return;
        if (!options_.enabled) {
            OnAdFailedToLoad.Raise(this, kNoFill);
            return;
        }
        // A reload keeps the strip it has: two loads give one strip and two OnAdLoaded events.
        if (!strip_) Build();
        OnAdLoaded.Raise(this);
    }

    void Build() {
        glm::vec2 lo, hi;
        BannerAnchors(position_, lo, hi);
        GameObject* g = Rect(HouseAdHost::Get().BannerLayer(), "HouseBanner", lo, hi, {0.f, 0.f}, {0.f, kBannerHeight});
        AddImage(g, kBannerColor, true);
        AddImage(Rect(g->transform(), "Icon", {0.f, 0.5f}, {0.f, 0.5f}, {60.f, 0.f}, {64.f, 64.f}), kAccent);
        AddText(Rect(g->transform(), "Line", {0.f, 0.f}, {1.f, 1.f}), house_promo::kBanner, 30, colors::white, true);
        GameObject* mark = Rect(g->transform(), "Ad Mark", {1.f, 0.5f}, {1.f, 0.5f}, {-60.f, 0.f}, {72.f, 44.f});
        AddImage(mark, Color{1.f, 0.84f, 0.2f, 1.f});
        AddText(Stretch(mark->transform(), "Label"), house_promo::kMark, 28, Color{0.1f, 0.08f, 0.f, 1.f}, true);
        auto* button = g->AddComponent<Button>();
        std::weak_ptr<HouseBannerView> weak = shared_from_this();
        button->onClick = [weak] {
            if (auto self = weak.lock()) self->Clicked();
        };
        strip_ = g;
    }

    // A click opens the house landing panel over the game.
    void Clicked() {
        if (destroyed_) return;
        // Opened directly rather than through OpenPaced, so a landing panel neither asks the
        // pacing nor counts as its last full-screen ad.
        HouseAdPanel* landing = HouseAdPanel::Open({});
        std::weak_ptr<HouseBannerView> weak = shared_from_this();
        landing->onClosed = [weak](bool) {
            if (auto self = weak.lock()) self->OnAdClosed.Raise(self.get());
        };
        OnAdOpening.Raise(this);
    }

    HouseAdOptions options_;
    AdPosition position_;
    Ref<GameObject> strip_;
    bool destroyed_ = false;
};

class HouseInterstitial : public InterstitialAd, public std::enable_shared_from_this<HouseInterstitial> {
public:
    explicit HouseInterstitial(const HouseAdOptions& o) : options_(o) {}

    void LoadAd(const AdRequest&) override {
        if (destroyed_) return;
        std::weak_ptr<HouseInterstitial> weak = shared_from_this();
        HouseAdHost::Get().After(options_.loadSeconds, [weak] {
            if (auto self = weak.lock()) self->Loaded();
        });
    }
    bool IsLoaded() const override { return loaded_ && !destroyed_; }

    void Show() override {
        if (!IsLoaded()) return;
        // Held back by the frequency caps, it stays loaded for a later moment.
        if (!options_.pacing->MayShow(Time::unscaledTime)) {
            Log::Info("adnet", "interstitial held back by the frequency cap");
            return;
        }
        // Spent before the panel opens: a second Show returns at the first check until another
        // LoadAd completes.
        loaded_ = false;
        std::weak_ptr<HouseInterstitial> weak = shared_from_this();
        OpenPaced({}, options_.pacing, [weak] {
            if (auto self = weak.lock()) self->OnAdClosed.Raise(self.get());
        });
        OnAdOpening.Raise(this);
    }

    void Destroy() override {
        // Only flags change here. A panel already open stays up, and closing it still raises
        // OnAdClosed while this object exists.
        destroyed_ = true;
        loaded_ = false;
    }

private:
    void Loaded() {
        if (!destroyed_) FinishLoad(this, options_.enabled, loaded_);
    }

    HouseAdOptions options_;
    bool loaded_ = false;
    bool destroyed_ = false;
};

class HouseRewardBasedVideo : public RewardBasedVideoAd, public std::enable_shared_from_this<HouseRewardBasedVideo> {
public:
    explicit HouseRewardBasedVideo(const HouseAdOptions& o) : options_(o) {}

    void LoadAd(const AdRequest&, const std::string&) override {
        // The newest load is the one that counts.
        int load = ++loads_;
        std::weak_ptr<HouseRewardBasedVideo> weak = shared_from_this();
        // Two quick calls leave loads_ at 2, so the timer carrying 1 does nothing and a single
        // result is raised. An ad that was already loaded stays showable meanwhile.
        HouseAdHost::Get().After(options_.loadSeconds, [weak, load] {
            if (auto self = weak.lock(); self && self->loads_ == load) self->Loaded();
        });
    }
    bool IsLoaded() const override { return loaded_; }

    void Show() override {
        if (!loaded_) return;
        loaded_ = false;
        HousePanelContent content;
        content.kind = HousePanelKind::RewardedVideo;
        content.body = "Watch to the end to earn your reward.";
        content.videoSeconds = options_.videoSeconds;
        std::weak_ptr<HouseRewardBasedVideo> weak = shared_from_this();
        HouseAdPanel* panel = OpenPaced(content, options_.pacing, [weak] {
            if (auto self = weak.lock()) self->OnAdClosed.Raise(self.get());
        });
        // A video played to the end raises OnAdRewarded before OnAdClosed; a skipped one raises
        // OnAdClosed alone.
        panel->onRewarded = [weak] {
            if (auto self = weak.lock()) self->OnAdRewarded.Raise(self.get(), Reward{"Reward", 1.0});
        };
        OnAdOpening.Raise(this);
        OnAdStarted.Raise(this);
    }

private:
    void Loaded() { FinishLoad(this, options_.enabled, loaded_); }

    HouseAdOptions options_;
    bool loaded_ = false;
    int loads_ = 0;
};

}  // namespace

// The rewarded video is built from the member options_, since the parameter has been moved from.
// This relies on options_ being declared before rewarded_.
HouseAdMob::HouseAdMob(HouseAdOptions options)
    : options_(std::move(options)), rewarded_(std::make_shared<HouseRewardBasedVideo>(options_)) {}

void HouseAdMob::Initialize(const std::string& appId) {
    appId_ = appId;
    Log::Info("adnet", options_.enabled ? "house ads ready" : "house ads are off");
}

std::shared_ptr<BannerView> HouseAdMob::CreateBannerView(const std::string&, AdSize, AdPosition position) {
    return std::make_shared<HouseBannerView>(options_, position);
}

// Each call makes a new ad with its own load state, while the copied options still point to the
// same pacing.
std::shared_ptr<InterstitialAd> HouseAdMob::CreateInterstitial(const std::string&) {
    return std::make_shared<HouseInterstitial>(options_);
}

// Every caller gets the same object, so its handlers and its load state are shared.
std::shared_ptr<RewardBasedVideoAd> HouseAdMob::RewardBasedVideo() { return rewarded_; }

}  // namespace prowl::adnet
