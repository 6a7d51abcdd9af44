/*
 * Stores when each present stimulus first appeared and compares its age with the delay.
 */
#include "app/autoplay/reaction.hpp"

namespace prowl {

bool Reaction::Noticed(std::uintptr_t key, bool present) {
    if (!present) {
        since_.erase(key);
        return false;
    }
    const double since = since_.try_emplace(key, now_).first->second;
    return now_ - since >= double(delay_) - 1e-6;
}

}  // namespace prowl
