#pragma once
// HousePlacementNetwork: the placement network of the desktop game. Its one house ad
// is ready `loadSeconds` of real time after the network is made and after each
// showing ends; it serves the default placement (a panel the player closes) and the
// named placements of its options (a rewarded video: Finished when watched to the
// end, Skipped when closed early). Unknown placements are never ready.
#include <memory>
#include <string>

#include "packages/adnet/ad_networks.hpp"
#include "packages/adnet/placement_network.hpp"

namespace prowl::adnet {

class HousePlacementNetwork : public PlacementNetwork,
                              public std::enable_shared_from_this<HousePlacementNetwork> {
public:
    explicit HousePlacementNetwork(HouseAdOptions options);

    bool IsReady() override;
    bool IsReady(const std::string& placementId) override;
    void Show() override;
    void Show(const std::string& placementId, ShowOptions options) override;

private:
    void Ended();

    HouseAdOptions options_;
    double readyAt_;  // Time::unscaledTime
    bool showing_ = false;
};

}  // namespace prowl::adnet
