/*
 * Forwards each Clips call to one shared ClipLibrary, which is given the list of names, a function
 * that makes a clip and a test that picks out songs.
 */
#include "content/clips.hpp"

#include "content/clip_recipes.hpp"
#include "sound/clip_library.hpp"

namespace prowl {
namespace {

// rfind from position 0 is a prefix test: "ingameMusic_2" passes, while "gameOverMusic" and
// "gameComplete" don't.
bool IsSong(const std::string& name) { return name == "menuMusic" || name.rfind("ingameMusic", 0) == 0; }

// ComposeMusic gives nullptr for a name that isn't music, which sends effects on to MakeEffect.
ClipPtr Make(const std::string& name) {
    ClipPtr clip = ComposeMusic(name);
    return clip ? clip : MakeEffect(name);
}

// Built on the first call, not at program start.
ClipLibrary& Library() {
    // Music first: the longest to make.
    static ClipLibrary library(
        {
            "menuMusic",      "ingameMusic",       "ingameMusic_2", "ingameMusic_3", "gameOverMusic",
            "gameComplete",   "btnClickSound",     "cashCountSound", "checkPointSound", "rainSound",
            "eatSound",       "coinPickSound",     "waterSound",    "wolf_Roar",     "playerEatingSound",
            "enemyDemage",    "enemyDeath",        "jumpBtnSound",  "babyBorn",      "walkSound",
            "runSound",       "strikeMiss",     "predatorGrowl",
        },
        Make, IsSong);
    return library;
}

}  // namespace

ClipPtr Clips::Get(const std::string& name) { return Library().Get(name); }
const std::vector<std::string>& Clips::Names() { return Library().Names(); }
void Clips::Preload() { Library().Preload(); }
bool Clips::MakeNext() { return Library().MakeNext(); }
bool Clips::Made(const std::string& name) { return Library().Made(name); }

}  // namespace prowl
