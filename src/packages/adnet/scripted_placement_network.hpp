#pragma once
// ScriptedPlacementNetwork: a placement network for tests. Readiness of the default
// and of each named placement is set by the test; a showing ends at once with the
// scripted result, or waits for Finish when `holdShows` is set. Every showing is
// recorded.
#include <set>
#include <string>
#include <vector>

#include "packages/adnet/placement_network.hpp"

namespace prowl::adnet {

class ScriptedPlacementNetwork : public PlacementNetwork {
public:
    bool defaultReady = false;
    std::set<std::string> readyPlacements;
    ShowResult result = ShowResult::Finished;
    bool holdShows = false;

    std::vector<std::string> shows;         // placement ids shown ("" = default)

    bool IsReady() override;
    bool IsReady(const std::string& placementId) override;
    void Show() override;
    void Show(const std::string& placementId, ShowOptions options) override;

    // Ends a held showing with `r`.
    void Finish(ShowResult r);

private:
    std::function<void(ShowResult)> held_;
};

}  // namespace prowl::adnet
