#pragma once
// FacebookInterstitial: the Audience Network component for a full-screen interstitial on its placement.
// Its ad is released once shown and closed, so each showing needs a new load.
#include "packages/adnet/audience_ad_component.hpp"

namespace prowl::adnet {

class FacebookInterstitial : public AudienceAdComponent {
public:
    FacebookInterstitial() : AudienceAdComponent(AudienceFormat::Interstitial, "Facebook interstitial") {}
    void LoadInterstitial() { LoadAd(); }
    // Shows only a loaded ad.
    void ShowInterstitial() { ShowAd(); }
};

}  // namespace prowl::adnet
