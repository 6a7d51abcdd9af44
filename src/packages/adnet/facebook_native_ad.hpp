#pragma once
// FacebookNativeAd: the Audience Network native-ad component. A loaded ad's texts go
// into the configured views, if any, and the views' panel is shown.
#include "packages/adnet/audience_ad_component.hpp"

namespace prowl::adnet {

class FacebookNativeAd : public AudienceAdComponent {
public:
    NativeAdViews views;

    FacebookNativeAd() : AudienceAdComponent(AudienceFormat::Native, "Facebook native ad") {}
    void LoadNativeAd() { LoadAd(); }

protected:
    void AdLoaded() override { views.Fill(ad()->Content()); }
};

}  // namespace prowl::adnet
