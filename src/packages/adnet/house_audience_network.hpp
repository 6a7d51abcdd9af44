#pragma once
// HouseAudienceNetwork: the Audience Network client of the desktop game. Every
// placement loads a house ad after `loadSeconds` of real time ("No fill" when the
// house ads are off); interstitials and rewarded videos show as full-screen house
// panels, native formats hand over a house text for the component's own panel.
#include <memory>
#include <string>

#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/audience_network_client.hpp"

namespace prowl::adnet {

class HouseAudienceNetwork : public AudienceNetworkClient {
public:
    explicit HouseAudienceNetwork(HouseAdOptions options) : options_(std::move(options)) {}
    std::shared_ptr<AudienceAd> CreateAd(AudienceFormat format, const std::string& placementId) override;

private:
    HouseAdOptions options_;
};

}  // namespace prowl::adnet
