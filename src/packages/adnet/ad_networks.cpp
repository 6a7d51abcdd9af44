/*
 * Hands out one shared client per ad network from a single static record, building a house client
 * on request where none is bound. The house clients are made from the same options and so receive
 * the same pacing object. Install swaps the clients alone, while InstallHouseAds renews options,
 * pacing and clients together.
 */
#include "packages/adnet/ad_networks.hpp"

#include "engine/time.hpp"
#include "packages/adnet/house_ad_pacing.hpp"
#include "packages/adnet/house_admob.hpp"
#include "packages/adnet/house_audience_network.hpp"
#include "packages/adnet/house_placement_network.hpp"

namespace prowl::adnet {

namespace {
struct Bound {
    HouseAdOptions options;
    std::shared_ptr<AdMobClient> admob;
    std::shared_ptr<AudienceNetworkClient> audience;
    std::shared_ptr<PlacementNetwork> placements;
};
void EnsurePacing(HouseAdOptions& o) {
    if (!o.pacing) o.pacing = std::make_shared<HouseAdPacing>(o.firstFullScreenAfter, o.fullScreenGap, Time::unscaledTime,
                                                   o.playedSeconds);
}
// Every access goes through here, so pacing is never null afterwards; SetPlayClock and
// HoldFullScreenAds dereference it without a test for that reason.
Bound& Current() {
    static Bound b;
    EnsurePacing(b.options);
    return b;
}
}  // namespace

std::shared_ptr<AdMobClient> AdNetworks::AdMob() {
    auto& b = Current();
    if (!b.admob) b.admob = std::make_shared<HouseAdMob>(b.options);
    return b.admob;
}

std::shared_ptr<AudienceNetworkClient> AdNetworks::Audience() {
    auto& b = Current();
    if (!b.audience) b.audience = std::make_shared<HouseAudienceNetwork>(b.options);
    return b.audience;
}

std::shared_ptr<PlacementNetwork> AdNetworks::Placements() {
    auto& b = Current();
    if (!b.placements) b.placements = std::make_shared<HousePlacementNetwork>(b.options);
    return b.placements;
}

void AdNetworks::Install(std::shared_ptr<AdMobClient> admob, std::shared_ptr<AudienceNetworkClient> audience,
                         std::shared_ptr<PlacementNetwork> placements) {
    auto& b = Current();
    // An empty pointer clears its slot, and the matching getter builds the house client on its
    // next call.
    b.admob = std::move(admob);
    b.audience = std::move(audience);
    b.placements = std::move(placements);
}

void AdNetworks::InstallHouseAds(const HouseAdOptions& options) {
    auto& b = Current();
    // Saved before the options are overwritten, so a caller that supplies no clock keeps the one
    // set earlier.
    auto clock = b.options.playedSeconds;
    b.options = options;
    if (!b.options.playedSeconds) b.options.playedSeconds = std::move(clock);
    b.options.pacing = nullptr;  // a new run of caps for these clients
    // Has to come before the clients are built, or they would be given options with an empty
    // pacing pointer.
    EnsurePacing(b.options);
    b.admob = std::make_shared<HouseAdMob>(b.options);
    b.audience = std::make_shared<HouseAudienceNetwork>(b.options);
    b.placements = std::make_shared<HousePlacementNetwork>(b.options);
}

const HouseAdOptions& AdNetworks::houseOptions() { return Current().options; }

void AdNetworks::SetPlayClock(std::function<double()> playedSeconds) {
    auto& b = Current();
    // Stored in the options for later installs and also passed to the pacing already in use; the
    // copy comes first because the next line moves the function away.
    b.options.playedSeconds = playedSeconds;
    b.options.pacing->SetPlayClock(std::move(playedSeconds));
}

void AdNetworks::HoldFullScreenAds(bool held) { Current().options.pacing->Hold(held); }

}  // namespace prowl::adnet
