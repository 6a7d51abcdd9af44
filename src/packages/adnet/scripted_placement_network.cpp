/*
 * Records showings and answers them from fields the test sets; a named Show reports its result at
 * once or parks the callback in held_ for Finish. Show does not look at readiness, so callers have
 * to ask IsReady themselves.
 */
#include "packages/adnet/scripted_placement_network.hpp"

namespace prowl::adnet {

bool ScriptedPlacementNetwork::IsReady() {
    return defaultReady;
}

bool ScriptedPlacementNetwork::IsReady(const std::string& placementId) {
    return readyPlacements.count(placementId) > 0;
}

void ScriptedPlacementNetwork::Show() { shows.push_back(""); }

void ScriptedPlacementNetwork::Show(const std::string& placementId, ShowOptions options) {
    shows.push_back(placementId);
    auto callback = std::move(options.resultCallback);
    if (!callback) return;
    if (holdShows) held_ = std::move(callback);
    else callback(result);
}

void ScriptedPlacementNetwork::Finish(ShowResult r) {
    // held_ is emptied before the call, so a callback that starts another held showing can park
    // its own callback without losing it.
    auto callback = std::move(held_);
    held_ = nullptr;
    if (callback) callback(r);
}

}  // namespace prowl::adnet
