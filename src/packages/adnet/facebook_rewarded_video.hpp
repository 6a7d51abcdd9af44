#pragma once
// FacebookRewardedVideo: the Audience Network component for a rewarded video on its placement.
// Its ad is released once shown and closed, so each showing needs a new load.
#include "packages/adnet/audience_ad_component.hpp"

namespace prowl::adnet {

class FacebookRewardedVideo : public AudienceAdComponent {
public:
    FacebookRewardedVideo() : AudienceAdComponent(AudienceFormat::RewardedVideo, "Facebook rewarded video") {}
    void LoadRewardedVideo() { LoadAd(); }
    // Shows only a loaded ad.
    void ShowRewardedVideo() { ShowAd(); }
};

}  // namespace prowl::adnet
