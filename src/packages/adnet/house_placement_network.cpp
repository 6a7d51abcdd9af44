/*
 * Runs a single house ad through loading, ready and showing, a state shared by the default and the
 * named placements. A Show sets showing_ and opens a panel; closing the panel calls Ended, which
 * starts the next load delay. The network has to be owned by a shared_ptr, since both Shows call
 * shared_from_this, and options_.pacing has to be set.
 */
#include "packages/adnet/house_placement_network.hpp"

#include <algorithm>
#include <memory>

#include "engine/log.hpp"
#include "engine/time.hpp"
#include "packages/adnet/house_ad_pacing.hpp"
#include "packages/adnet/house_ad_panel.hpp"

namespace prowl::adnet {

HousePlacementNetwork::HousePlacementNetwork(HouseAdOptions options)
    : options_(std::move(options)), readyAt_(Time::unscaledTime + options_.loadSeconds) {}

bool HousePlacementNetwork::IsReady() {
    // The small margin absorbs rounding: a readyAt_ summed as 0.1 + 0.2 is 0.30000000000000004,
    // which a clock at 0.3 would otherwise miss.
    return options_.enabled && !showing_ && Time::unscaledTime + 1e-9 >= readyAt_;
}

bool HousePlacementNetwork::IsReady(const std::string& placementId) {
    const auto& known = options_.placements;
    return std::find(known.begin(), known.end(), placementId) != known.end() && IsReady();
}

void HousePlacementNetwork::Show() {
    if (!IsReady()) return;
    // Only the default placement asks the cap; a named showing skips the question but still
    // reports Opened and Closed.
    if (!options_.pacing->MayShow(Time::unscaledTime)) {
        Log::Info("adnet", "default placement held back by the frequency cap");
        return;
    }
    showing_ = true;
    options_.pacing->Opened(Time::unscaledTime);
    HouseAdPanel* panel = HouseAdPanel::Open({});
    std::weak_ptr<HousePlacementNetwork> weak = shared_from_this();
    panel->onClosed = [weak](bool) {
        if (auto self = weak.lock()) self->Ended();
    };
}

void HousePlacementNetwork::Show(const std::string& placementId, ShowOptions options) {
    auto callback = std::make_shared<std::function<void(ShowResult)>>(std::move(options.resultCallback));
    if (!IsReady(placementId)) {
        Log::Warning("adnet", "placement '" + placementId + "' shown while not ready");
        if (*callback) (*callback)(ShowResult::Failed);
        return;
    }
    showing_ = true;
    options_.pacing->Opened(Time::unscaledTime);
    HousePanelContent content;
    content.kind = HousePanelKind::RewardedVideo;
    content.body = "Watch to the end to earn your reward.";
    content.videoSeconds = options_.videoSeconds;
    HouseAdPanel* panel = HouseAdPanel::Open(content);
    std::weak_ptr<HousePlacementNetwork> weak = shared_from_this();
    panel->onClosed = [weak, callback](bool watchedToEnd) {
        // Ended comes first, so the callback finds the showing already over. The callback runs
        // even when the network is gone.
        if (auto self = weak.lock()) self->Ended();
        if (*callback) (*callback)(watchedToEnd ? ShowResult::Finished : ShowResult::Skipped);
    };
}

void HousePlacementNetwork::Ended() {
    showing_ = false;
    options_.pacing->Closed(Time::unscaledTime);
    readyAt_ = Time::unscaledTime + options_.loadSeconds;
}

}  // namespace prowl::adnet
