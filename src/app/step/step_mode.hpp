#pragma once
// The game run by `--step`: one command a line in, one line of JSON out, no frame
// between commands. Windowed runs draw every frame and keep the window's own input
// out, so a windowed session answers as a headless one.
#include <functional>
#include <iosfwd>
#include <string>

#include "app/options.hpp"
#include "app/step/line_reader.hpp"
#include "app/step/step_session.hpp"

namespace prowl {

class Renderer;
class Window;

// Answers every line of `in` on `out` until quit or the end of the input (or `idle`,
// called while no line has come, returns false). Blank lines and lines starting with
// '#' get no answer. Returns the exit code (0).
int AnswerLines(StepSession& session, LineReader& in, std::ostream& out, const std::function<bool()>& idle);

// The session over the loaded game; `window` and `renderer` are null when headless.
int RunStepMode(const AppOptions& o, Window* window, Renderer* renderer);

}  // namespace prowl
