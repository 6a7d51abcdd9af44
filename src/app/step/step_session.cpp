/*
 * Turns one command line into key or pointer events around a run of fixed frames, then answers
 * with the world as StepView sees it. Answer parses the line and hands it to Run, which makes its
 * checks, picks the frame count and feeds the events. Frames, screenshots and the closed test come
 * from the host's callbacks. Quit or an ended game sets over_, which is not cleared here, so later
 * lines get an error.
 */
#include "app/step/step_session.hpp"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/step/step_view.hpp"
#include "engine/application.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/time.hpp"

namespace prowl {

namespace {
using Kind = StepCommand::Kind;

bool OnScreen(glm::vec2 p) {
    return p.x >= 0.f && p.y >= 0.f && p.x < float(Screen::width) && p.y < float(Screen::height);
}

void Finger(PointerEvent::Type type, glm::vec2 at) { Input::PointerInput({type, StepSession::kFingerId, at}); }
}  // namespace

// With a step of 0.02 s, 0.5 s gives 25 frames and 0.005 s gives none.
int StepSession::Frames(float seconds) { return int(std::lround(double(seconds) / double(Time::fixedDeltaTime))); }

std::string StepSession::Error(const std::string& message) {
    nlohmann::ordered_json j;
    j["error"] = message;
    // The message can quote the user's own bytes; replace puts U+FFFD for invalid UTF-8, where the
    // default handler would throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool StepSession::Ended() const {
    return Engine::Get().quitRequested() || (host_.closed && host_.closed());
}

std::string StepSession::Answer(std::string_view line) {
    if (over_) return Error("the game has ended");
    std::string error;
    std::optional<StepCommand> c = ParseStepCommand(line, error);
    if (!c) return Error(error);
    return Run(*c);
}

void StepSession::Frames(int frames, const std::function<void(int)>& before) {
    for (int i = 0; i < frames && !Ended(); ++i) {
        if (before) before(i);
        host_.frame();
    }
}

std::string StepSession::Run(const StepCommand& c) {
    // Checks first: a command that cannot run leaves the game as it was.
    if ((c.kind == Kind::Touch || c.kind == Kind::Drag) && !(OnScreen(c.from) && (c.kind == Kind::Touch || OnScreen(c.to))))
        return Error("the point is outside the " + std::to_string(Screen::width) + "x" + std::to_string(Screen::height) +
                     " window");
    if (c.kind == Kind::Shot && !host_.shot) return Error("shot needs a window; run without --headless");
    // target points into this vector, so it has to live until the switch is done.
    std::vector<StepButton> buttons;
    const StepButton* target = nullptr;
    if (c.kind == Kind::Press) {
        buttons = StepView::Buttons();
        target = StepView::Find(buttons, c.text);
        if (!target) return Error("no button labelled '" + c.text + "' on screen");
    }
    // A wait may round to no frames; a hold, touch or drag gets at least one, so its press is down
    // for a frame.
    const int n = std::max(Frames(c.seconds), c.kind == Kind::Wait ? 0 : 1);
    switch (c.kind) {
    case Kind::Hold:
    case Kind::Tap:
        for (KeyCode k : c.keys) Input::KeyEvent(k, true);
        Frames(c.kind == Kind::Tap ? 1 : n, nullptr);
        for (KeyCode k : c.keys) Input::KeyEvent(k, false);
        break;
    case Kind::Touch:
    case Kind::Drag:
        Frames(n, [&](int i) {
            // With n = 5 the finger is at 0, 0.25, 0.5, 0.75 and 1 of the way; n = 1 would divide
            // by zero.
            const float t = n > 1 ? float(i) / float(n - 1) : 1.f;
            const glm::vec2 at = c.kind == Kind::Drag ? glm::mix(c.from, c.to, t) : c.from;
            if (i == 0) Finger(PointerEvent::Type::Down, c.from);
            if (c.kind == Kind::Drag && i > 0) Finger(PointerEvent::Type::Move, at);
        });
        Finger(PointerEvent::Type::Up, c.kind == Kind::Drag ? c.to : c.from);
        break;
    case Kind::Press: {
        const glm::vec2 at = target->centre;
        // The release goes in ahead of the second frame, so the game has run a frame with it
        // before the answer is taken.
        Frames(2, [&](int i) { Finger(i == 0 ? PointerEvent::Type::Down : PointerEvent::Type::Up, at); });
        break;
    }
    case Kind::Wait: Frames(n, nullptr); break;
    case Kind::Shot:
        if (!host_.shot(c.text)) return Error("cannot write " + c.text);
        break;
    case Kind::Look: break;
    case Kind::Quit: over_ = true; break;
    }
    if (Ended()) over_ = true;
    return StepView::Observe(over_);
}

}  // namespace prowl
