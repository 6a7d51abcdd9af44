#pragma once
// ClipLibrary: clips made by code the first time a name is asked for and shared from
// then on, with a list of the names it knows to make them all ahead. Main thread only
// (Preload makes clips on helper threads of its own).
#include <functional>
#include <semaphore>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "sound/audio_clip.hpp"

namespace prowl {

class ClipLibrary {
public:
    using Maker = std::function<ClipPtr(const std::string&)>;
    using Heavy = std::function<bool(const std::string&)>;
    // `make` makes the clip of a name (nullptr: no such clip); it must share nothing
    // between clips, so several can be made at once, but at most two `heavy` ones.
    ClipLibrary(std::vector<std::string> names, Maker make, Heavy heavy);

    // The clip of that name; an unknown name logs a warning and gives nullptr, which
    // every audio source treats as nothing to play.
    ClipPtr Get(const std::string& name);
    const std::vector<std::string>& Names() const { return names_; }
    // Makes every clip now (start-up or a loading screen) instead of on first use.
    void Preload();
    // Makes the next clip of Names() not made yet; false once every one is made.
    bool MakeNext();
    bool Made(const std::string& name) const { return cache_.count(name) > 0; }

private:
    ClipPtr Make(const std::string& name);
    std::vector<std::string> names_;
    Maker make_;
    Heavy heavy_;
    std::counting_semaphore<2> heavySlots_{2};
    std::unordered_map<std::string, ClipPtr> cache_;
    std::unordered_set<std::string> tried_;
};

}  // namespace prowl
