#pragma once
// FacebookNativeBanner: the Audience Network native-banner component. Once loaded it
// displays the ad in its own panel: the configured views, or, when none are
// configured, a strip it builds along the bottom of the screen on its own object.
#include "packages/adnet/audience_ad_component.hpp"

namespace prowl::adnet {

class FacebookNativeBanner : public AudienceAdComponent {
public:
    NativeAdViews views;

    FacebookNativeBanner() : AudienceAdComponent(AudienceFormat::NativeBanner, "Facebook native banner") {}
    void LoadNativeBannerAd() { LoadAd(); }

protected:
    void AdLoaded() override;

private:
    void BuildPanel();
};

}  // namespace prowl::adnet
