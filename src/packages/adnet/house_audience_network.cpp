/*
 * Serves Audience Network ads from the house panels. Load sets a timer, Loaded makes the ad valid
 * or reports failure, and Show spends a valid full-screen ad on a HouseAdPanel whose callbacks
 * become OnCompleted and OnClosed. Native formats open no panel; their text is read through
 * Content.
 */
#include "packages/adnet/house_audience_network.hpp"

#include "packages/adnet/house_ad_host.hpp"
#include "packages/adnet/house_ad_panel.hpp"

namespace prowl::adnet {

namespace {

constexpr Color kAudienceAccent{0.26f, 0.45f, 0.85f, 1.f};

class HouseAudienceAd : public AudienceAd, public std::enable_shared_from_this<HouseAudienceAd> {
public:
    HouseAudienceAd(const HouseAdOptions& o, AudienceFormat f) : options_(o), format_(f) {}

    void Load() override {
        // Numbers the load, so if Load is called twice before the first timer fires, only the
        // timer carrying 2 has an effect.
        int load = ++loads_;
        std::weak_ptr<HouseAudienceAd> weak = shared_from_this();
        HouseAdHost::Get().After(options_.loadSeconds, [weak, load] {
            if (auto self = weak.lock(); self && self->loads_ == load) self->Loaded();
        });
    }
    bool IsValid() const override { return valid_; }

    bool Show() override {
        // Native ads are turned away before valid_ is cleared, so a mistaken Show does not use
        // them up.
        if (!valid_ || format_ == AudienceFormat::Native || format_ == AudienceFormat::NativeBanner) return false;
        valid_ = false;
        HousePanelContent content;
        content.accent = kAudienceAccent;
        if (format_ == AudienceFormat::RewardedVideo) {
            content.kind = HousePanelKind::RewardedVideo;
            content.body = "Watch to the end to earn your reward.";
            content.videoSeconds = options_.videoSeconds;
        }
        HouseAdPanel* panel = HouseAdPanel::Open(content);
        std::weak_ptr<HouseAudienceAd> weak = shared_from_this();
        panel->onRewarded = [weak] {
            if (auto self = weak.lock()) self->OnCompleted.Raise(self.get());
        };
        // Raised for a skip as well; only OnCompleted tells that the video was watched through.
        panel->onClosed = [weak](bool) {
            if (auto self = weak.lock()) self->OnClosed.Raise(self.get());
        };
        return true;
    }

    NativeAdContent Content() const override {
        return {house_promo::kTitle, house_promo::kBody, "Play now", kAudienceAccent};
    }

private:
    void Loaded() {
        if (!options_.enabled) {
            OnFailed.Raise(this, AdFailedToLoadEventArgs{"No fill"});
            return;
        }
        // Set before the event, so a handler can call Show at once.
        valid_ = true;
        OnLoaded.Raise(this);
    }

    HouseAdOptions options_;
    AudienceFormat format_;
    bool valid_ = false;
    int loads_ = 0;
};

}  // namespace

std::shared_ptr<AudienceAd> HouseAudienceNetwork::CreateAd(AudienceFormat format, const std::string&) {
    return std::make_shared<HouseAudienceAd>(options_, format);
}

}  // namespace prowl::adnet
