#pragma once
// AdEvent: the events the ad network clients raise towards the game, in the shape the
// ad SDKs use: every handler receives the sender and the event's arguments. All
// events are raised on the main thread.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace prowl::adnet {

// The ad object that raised an event.
using Sender = const void*;

struct EventArgs {};

struct AdFailedToLoadEventArgs {
    std::string Message;  // the network's reason, shown in the game's log
};

struct Reward {
    std::string Type;
    double Amount = 0.0;
};

template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(Sender sender, const Args& args)>;

    // Handlers run in the order they were added. Returns an id for Remove.
    int Add(Handler handler) {
        handlers_.emplace_back(++nextId_, std::move(handler));
        return nextId_;
    }
    void Remove(int id) {
        std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
    }
    void Clear() { handlers_.clear(); }
    size_t size() const { return handlers_.size(); }

    // Calls every handler attached now; a handler may add or remove handlers, or
    // release the object that raises the event.
    void Raise(Sender sender, const Args& args = {}) const {
        auto snapshot = handlers_;
        for (auto& [id, fn] : snapshot)
            if (fn) fn(sender, args);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int nextId_ = 0;
};

}  // namespace prowl::adnet
