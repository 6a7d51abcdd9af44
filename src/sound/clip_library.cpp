#include "sound/clip_library.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/log.hpp"
#include "sound/synth.hpp"

namespace prowl {

ClipLibrary::ClipLibrary(std::vector<std::string> names, Maker make, Heavy heavy)
    : names_(std::move(names)), make_(std::move(make)), heavy_(std::move(heavy)) {}

// At most two heavy clips at once: each mixes in tens of MB of floats, and all of them
// at once made the peak memory.
ClipPtr ClipLibrary::Make(const std::string& name) {
    synth::DenormalGuard guard;
    if (!heavy_ || !heavy_(name)) return make_(name);
    heavySlots_.acquire();
    ClipPtr clip = make_(name);
    heavySlots_.release();
    return clip;
}

ClipPtr ClipLibrary::Get(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    ClipPtr clip = Make(name);
    if (!clip) {
        Log::Warning("sound", "no clip named \"" + name + "\"");
        return nullptr;
    }
    cache_.emplace(name, clip);
    return clip;
}

void ClipLibrary::Preload() {
    std::vector<std::string> missing;
    for (const auto& n : names_)
        if (!Made(n)) missing.push_back(n);
    // On as many threads as there are cores, in the order of the names (the longest
    // first): start-up then waits for about the longest clip instead of all of them in turn.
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
        if (made[i]) cache_.emplace(missing[i], made[i]);
        else Log::Warning("sound", "no clip named \"" + missing[i] + "\"");
    }
#if defined(__GLIBC__)
    // The mixing buffers (tens of MB, freed above) would otherwise stay with the
    // threads' heaps for the rest of the run.
    malloc_trim(0);
#endif
}

bool ClipLibrary::MakeNext() {
    // A name that makes no clip is tried once, so the calls always come to an end.
    auto pending = [this](const std::string& n) { return !Made(n) && !tried_.count(n); };
    auto it = std::find_if(names_.begin(), names_.end(), pending);
    if (it == names_.end()) return false;
    tried_.insert(*it);
    Get(*it);
    return std::any_of(names_.begin(), names_.end(), pending);
}

}  // namespace prowl
