#pragma once
// Clips: every clip the game plays, by the game's names, made by its recipes
// (clip_recipes.hpp) the first time a name is asked for and shared from then on.
// Main thread only.
#include <string>
#include <vector>

#include "sound/audio_clip.hpp"

namespace prowl {

class Clips {
public:
    // The clip of that name; an unknown name logs a warning and gives nullptr, which
    // every audio source treats as nothing to play.
    static ClipPtr Get(const std::string& name);
    // Every name Get knows, music first.
    static const std::vector<std::string>& Names();
    // Makes every clip now (start-up or a loading screen) instead of on first use.
    static void Preload();
    // Makes the next clip of Names() not made yet; false once every one is made.
    static bool MakeNext();
    // True once `name` has been made.
    static bool Made(const std::string& name);
};

}  // namespace prowl
