#include "app/autoplay/reaction.hpp"

namespace prowl {

bool Reaction::Noticed(std::uintptr_t key, bool present) {
    if (!present) {
        since_.erase(key);
        return false;
    }
    auto [it, fresh] = since_.try_emplace(key, now_);
    (void)fresh;
    return now_ - it->second >= double(delay_) - 1e-6;
}

float Reaction::PresentFor(std::uintptr_t key) const {
    auto it = since_.find(key);
    return it == since_.end() ? 0.f : float(now_ - it->second);
}

}  // namespace prowl
