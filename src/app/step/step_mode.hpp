#pragma once
// The game run by `--step`: one command a line in, one line of JSON out, no frame
// between commands. Windowed runs draw every frame and keep the window's own input
// out, so a windowed session answers as a headless one.
#include <iosfwd>
#include <string>

#include "app/options.hpp"
#include "app/step/step_session.hpp"

namespace prowl {

class Renderer;
class Window;

// Answers every line of `in` on `out` until quit or the end of the input. Blank lines
// and lines starting with '#' get no answer. Returns the exit code (0).
int AnswerLines(StepSession& session, std::istream& in, std::ostream& out);

// The session over the loaded game; `window` and `renderer` are null when headless.
int RunStepMode(const AppOptions& o, Window* window, Renderer* renderer);

}  // namespace prowl
