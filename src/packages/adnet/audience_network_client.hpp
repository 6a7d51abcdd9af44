#pragma once
// The Audience Network client behind the four Audience Network components: one ad
// object per placement and format, loaded, asked whether it is valid, shown (the
// full-screen formats) and released. Results stay inside the components.
#include <memory>
#include <string>

#include "engine/color.hpp"
#include "packages/adnet/ad_event.hpp"

namespace prowl::adnet {

enum class AudienceFormat { Interstitial, RewardedVideo, Native, NativeBanner };

// What a native ad brings for the game to lay out in its own panel.
struct NativeAdContent {
    std::string title;
    std::string body;
    std::string callToAction;
    Color accent = colors::white;
};

class AudienceAd {
public:
    virtual ~AudienceAd() = default;
    virtual void Load() = 0;
    // Loaded and not yet shown.
    virtual bool IsValid() const = 0;
    // Full-screen formats: shows the loaded ad; false (nothing shown) when not valid.
    virtual bool Show() = 0;
    // Native formats, once loaded.
    virtual NativeAdContent Content() const = 0;

    AdEvent<EventArgs> OnLoaded;
    AdEvent<AdFailedToLoadEventArgs> OnFailed;
    AdEvent<EventArgs> OnClosed;      // full-screen formats, after a showing
    AdEvent<EventArgs> OnCompleted;   // rewarded video watched to the end
};

class AudienceNetworkClient {
public:
    virtual ~AudienceNetworkClient() = default;
    virtual std::shared_ptr<AudienceAd> CreateAd(AudienceFormat format, const std::string& placementId) = 0;
};

}  // namespace prowl::adnet
