#pragma once
// The placement-based network: readiness of the default or a named placement, and
// showing one, a named one with a callback that receives how the showing ended.
// The game never initialises it; an implementation gets ready on its own.
#include <functional>
#include <string>

namespace prowl::adnet {

enum class ShowResult { Failed, Skipped, Finished };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;  // called once, when the showing ends
};

class PlacementNetwork {
public:
    virtual ~PlacementNetwork() = default;
    virtual bool IsReady() = 0;
    virtual bool IsReady(const std::string& placementId) = 0;
    virtual void Show() = 0;
    // Not ready: the callback gets Failed at once.
    virtual void Show(const std::string& placementId, ShowOptions options) = 0;
};

}  // namespace prowl::adnet
