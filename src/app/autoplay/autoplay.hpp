#pragma once
// The autoplay entry points for the run loop (prowl --autoplay [--levels A-B]).
#include "app/options.hpp"

namespace prowl {

// With --autoplay: checks --levels and puts the bot into the scene that survives loads,
// taking the movement axes from the keyboard. Returns 0, or 2 for a bad level range
// (with the reason on stderr). Without --autoplay it does nothing and returns 0.
int StartAutoplay(const AppOptions& options);

// After the run loop: the exit code, 0 when no bot ran or every listed level was
// completed, else 1. Levels the bot never reached (the loop stopped early) get their
// "not played" line here.
int FinishAutoplay();

}  // namespace prowl
