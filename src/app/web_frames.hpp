#pragma once
// The browser build's frame loop and page hooks (Emscripten only). The browser calls
// one frame per animation frame; stored settings reach IndexedDB after every write
// and when the page hides or closes.
#include <functional>

namespace prowl {

// Hands the frame loop to the browser and returns; `step` is one frame (false once
// the run is over), `end` then gives the exit code. A headless run takes as many
// frames per browser frame as fit in a few milliseconds.
void RunWebFrames(std::function<bool()> step, std::function<int()> end, bool headless);

}  // namespace prowl
