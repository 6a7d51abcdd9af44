#include "sound/clips.hpp"

#include <algorithm>
#include <atomic>
#include <semaphore>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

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

bool IsSong(const std::string& name) {
    return name == "menuMusic" || name.rfind("ingameMusic", 0) == 0;
}

// Shares nothing between clips, so several can be made at once; but at most two songs,
// as each mixes in tens of MB of floats and all of them at once made the peak memory.
ClipPtr Make(const std::string& name) {
    static std::counting_semaphore<2> songs(2);
    synth::DenormalGuard guard;
    ClipPtr clip;
    if (IsSong(name)) {
        songs.acquire();
        clip = synth::ComposeMusic(name);
        songs.release();
    } else {
        clip = synth::ComposeMusic(name);
    }
    return clip ? clip : synth::MakeEffect(name);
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
    ClipPtr clip = Make(name);
    if (!clip) {
        Log::Warning("sound", "no clip named \"" + name + "\"");
        return nullptr;
    }
    cache.emplace(name, clip);
    return clip;
}

void Clips::Preload() {
    std::vector<std::string> missing;
    for (const auto& n : Names())
        if (!Made(n)) missing.push_back(n);
    // On as many threads as there are cores, longest (the music) first: start-up then
    // waits for about the longest clip instead of all of them in turn.
    std::vector<ClipPtr> made(missing.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < missing.size();) made[i] = Make(missing[i]);
    };
    const size_t helpers = std::min<size_t>(missing.size(), std::max(1u, std::thread::hardware_concurrency())) - 1;
    std::vector<std::thread> pool;
    for (size_t i = 0; i < helpers && missing.size() > 1; ++i) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    for (size_t i = 0; i < missing.size(); ++i) {
        if (made[i]) Cache().emplace(missing[i], made[i]);
        else Log::Warning("sound", "no clip named \"" + missing[i] + "\"");
    }
#if defined(__GLIBC__)
    // The music's mixing buffers (tens of MB, freed above) would otherwise stay with the
    // threads' heaps for the rest of the run.
    malloc_trim(0);
#endif
}

bool Clips::MakeNext() {
    // A name that makes no clip is tried once, so the calls always come to an end.
    static std::unordered_set<std::string> tried;
    auto pending = [](const std::string& n) { return !Made(n) && !tried.count(n); };
    auto it = std::find_if(Names().begin(), Names().end(), pending);
    if (it == Names().end()) return false;
    tried.insert(*it);
    Get(*it);
    return std::any_of(Names().begin(), Names().end(), pending);
}

bool Clips::Made(const std::string& name) { return Cache().count(name) > 0; }

}  // namespace prowl
