/*
 * Keeps progress and switches in the stored settings, with zero meaning on for sound and music,
 * and holds back full-screen ads after a level's first loss until a scene starts.
 */
#include "game/flow/constant.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "packages/adnet/ad_networks.hpp"

namespace prowl {

bool Constant::IsSoundOn() { return keys::Get(keys::IsSoundOn) == 0; }

bool Constant::IsMusicOn() { return keys::Get(keys::IsMusicOn) == 0; }

int Constant::GetTotalStars() { return keys::Get(keys::TotalStars); }

void Constant::SetTotalStars(int newCount) {
    // A corrupt or hand-edited balance near the limit must not wrap into a debt.
    int64_t sum = int64_t(GetTotalStars()) + newCount;
    sum = std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    keys::Set(keys::TotalStars, int(sum));
    Prefs::Save();
}

bool Constant::NoteLevelLost(int level) {
    // Levels map to bits 0 to 30, so level 3 uses 4 and level 31 leaves the int's sign bit clear;
    // others are not recorded.
    if (level < 1 || level > 31) return false;
    const unsigned bit = 1u << unsigned(level - 1);
    const unsigned lost = unsigned(keys::Get(keys::LevelsLost));
    if (lost & bit) return false;
    keys::Set(keys::LevelsLost, int(lost | bit));
    adnet::AdNetworks::HoldFullScreenAds(true);
    return true;
}

void Constant::SceneStarted() { adnet::AdNetworks::HoldFullScreenAds(false); }

}  // namespace prowl
