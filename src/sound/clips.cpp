#include "sound/clips.hpp"

#include <unordered_map>

#include "engine/log.hpp"
#include "sound/effects.hpp"
#include "sound/music.hpp"
#include "sound/synth.hpp"

namespace prowl {
namespace {
std::unordered_map<std::string, ClipPtr>& Cache() {
    static std::unordered_map<std::string, ClipPtr> c;
    return c;
}
}  // namespace

const std::vector<std::string>& Clips::Names() {
    static const std::vector<std::string> names = {
        "menuMusic",      "ingameMusic",       "ingameMusic_2", "ingameMusic_3", "gameOverMusic",
        "gameComplete",   "btnClickSound",     "cashCountSound", "checkPointSound", "rainSound",
        "eatSound",       "coinPickSound",     "waterSound",    "wolf_Roar",     "playerEatingSound",
        "enemyDemage",    "enemyDeath",        "jumpBtnSound",  "babyBorn",      "walkSound",
        "runSound",
    };
    return names;
}

ClipPtr Clips::Get(const std::string& name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    synth::DenormalGuard guard;
    ClipPtr clip = synth::ComposeMusic(name);
    if (!clip) clip = synth::MakeEffect(name);
    if (!clip) {
        Log::Warning("sound", "no clip named \"" + name + "\"");
        return nullptr;
    }
    cache.emplace(name, clip);
    return clip;
}

void Clips::Preload() {
    for (auto& n : Names()) Get(n);
}

bool Clips::Made(const std::string& name) { return Cache().count(name) > 0; }

}  // namespace prowl
