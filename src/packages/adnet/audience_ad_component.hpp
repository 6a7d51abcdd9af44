#pragma once
// AudienceAdComponent: what the four Audience Network components share: a placement,
// the ad loaded for it through the bound Audience Network client, and log lines for
// its events. Results stay inside the component; nothing goes back to the caller.
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "packages/adnet/audience_network_client.hpp"

namespace prowl {
class GameObject;
class Image;
class Text;
}  // namespace prowl

namespace prowl::adnet {

class AudienceAdComponent : public Component {
public:
    std::string placementId;

    // An ad is loaded and not yet shown.
    bool isLoaded() const { return ad_ && ad_->IsValid(); }

protected:
    AudienceAdComponent(AudienceFormat format, std::string label) : format_(format), label_(std::move(label)) {}

    // Drops any ad held and loads a new one.
    void LoadAd();
    // Full-screen formats: shows the loaded ad and releases it once closed.
    void ShowAd();
    virtual void AdLoaded() {}
    const std::shared_ptr<AudienceAd>& ad() const { return ad_; }

private:
    AudienceFormat format_;
    std::string label_;
    std::shared_ptr<AudienceAd> ad_;
};

// The texts and accent a native format fills in.
struct NativeAdViews {
    Ref<GameObject> panel;  // shown once an ad is in it
    Ref<Text> titleText;
    Ref<Text> bodyText;
    Ref<Text> callToActionText;
    Ref<Image> accentImage;
    void Fill(const NativeAdContent& content) const;
};

}  // namespace prowl::adnet
