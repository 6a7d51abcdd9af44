#pragma once
// HouseAdMob: the AdMob client of the desktop game, serving our own house ads. A
// load completes after `loadSeconds` of real time (or fails with "No fill" when the
// house ads are off); a banner is a strip across the screen at its position; an
// interstitial is a full-screen panel the player closes; the rewarded video plays
// for `videoSeconds` and grants its reward only when watched to the end.
#include <memory>
#include <string>

#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/admob_client.hpp"

namespace prowl::adnet {

class HouseAdMob : public AdMobClient {
public:
    explicit HouseAdMob(HouseAdOptions options);

    void Initialize(const std::string& appId) override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, AdSize size,
                                                 AdPosition position) override;
    std::shared_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<RewardBasedVideoAd> RewardBasedVideo() override;

    const std::string& appId() const { return appId_; }

private:
    HouseAdOptions options_;
    std::string appId_;
    std::shared_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace prowl::adnet
