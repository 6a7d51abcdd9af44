#pragma once
// ScriptedAudienceNetwork: an Audience Network client for tests. Loads succeed or
// fail as scripted, at once; a shown full-screen ad stays open until Close; every
// ad made, load and showing is recorded.
#include <memory>
#include <string>
#include <vector>

#include "packages/adnet/audience_network_client.hpp"
#include "packages/adnet/scripted_admob.hpp"

namespace prowl::adnet {

class ScriptedAudienceNetwork : public AudienceNetworkClient, public std::enable_shared_from_this<ScriptedAudienceNetwork> {
public:
    class Ad : public AudienceAd {
    public:
        AudienceFormat format = AudienceFormat::Interstitial;
        std::string placementId;
        bool valid = false;
        bool showing = false;
        int loads = 0;
        int shows = 0;
        void Load() override;
        bool IsValid() const override { return valid; }
        bool Show() override;
        NativeAdContent Content() const override { return {"Title", "Body", "Install", colors::white}; }
        // The player closes the shown ad, after watching it to the end when `completed`.
        void Close(bool completed = true);

    private:
        friend class ScriptedAudienceNetwork;
        std::weak_ptr<ScriptedAudienceNetwork> client_;
    };

    LoadScript loads = LoadScript::Succeed;
    std::string failMessage = "No fill";
    std::vector<std::shared_ptr<Ad>> ads;

    std::shared_ptr<AudienceAd> CreateAd(AudienceFormat format, const std::string& placementId) override;
    // The newest ad of a format, or null.
    Ad* Latest(AudienceFormat format) const;
};

}  // namespace prowl::adnet
