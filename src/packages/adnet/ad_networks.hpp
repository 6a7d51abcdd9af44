#pragma once
// AdNetworks: the process-wide binding of the three ad network clients. The game
// reaches the networks only through these interfaces; the desktop binds the house
// ads (the default), tests bind scripted clients, a phone build binds the real SDKs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "packages/adnet/admob_client.hpp"
#include "packages/adnet/audience_network_client.hpp"
#include "packages/adnet/placement_network.hpp"

namespace prowl::adnet {

class HouseAdPacing;

struct HouseAdOptions {
    bool enabled = true;          // false: nothing ever loads (`--ads off`, bots)
    float loadSeconds = 1.f;      // real seconds until a load completes
    float videoSeconds = 5.f;     // real seconds a rewarded video plays
    // Named placements the placement network serves, besides its default one.
    std::vector<std::string> placements{"rewardedVideo"};
    // Frequency caps of the full-screen ads, real seconds (HouseAdPacing): none in the
    // first five minutes of play, then at most one per three minutes.
    float firstFullScreenAfter = 300.f;
    float fullScreenGap = 180.f;
    // Seconds of play so far across runs; unset, the caps count from the clients' start.
    std::function<double()> playedSeconds;
    // Shared by the clients made from these options; made when they are installed.
    std::shared_ptr<HouseAdPacing> pacing;
};

class AdNetworks {
public:
    // The bound clients; the house ads with default options until something is bound.
    static std::shared_ptr<AdMobClient> AdMob();
    static std::shared_ptr<AudienceNetworkClient> Audience();
    static std::shared_ptr<PlacementNetwork> Placements();

    // Binds the three clients; an empty one is replaced by its house ad client.
    static void Install(std::shared_ptr<AdMobClient> admob, std::shared_ptr<AudienceNetworkClient> audience,
                        std::shared_ptr<PlacementNetwork> placements);
    // Binds fresh house ad clients with these options.
    static void InstallHouseAds(const HouseAdOptions& options = {});
    static const HouseAdOptions& houseOptions();
    // The game's play clock for the house caps (kept across InstallHouseAds).
    static void SetPlayClock(std::function<double()> playedSeconds);
    // Holds the house full-screen ads back (true) until released (false).
    static void HoldFullScreenAds(bool held);
};

}  // namespace prowl::adnet
