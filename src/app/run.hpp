#pragma once
#include "app/options.hpp"

namespace prowl {
// Sets up the engine, the stored settings and the scenes, then runs frames until
// the game quits or the frame limit is reached. Returns the process exit code.
int RunGame(const AppOptions& options);
}  // namespace prowl
