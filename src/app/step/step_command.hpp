#pragma once
// StepCommand: one line of the step protocol, read and checked before anything runs,
// so a bad line changes nothing. Times are seconds of game time, at most kMaxSeconds;
// points are window pixels (origin top left), checked against the window when run.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input.hpp"

namespace prowl {

struct StepCommand {
    enum class Kind { Hold, Tap, Touch, Drag, Press, Wait, Look, Shot, Quit };
    static constexpr float kMaxSeconds = 60.f;

    Kind kind = Kind::Look;
    std::vector<KeyCode> keys;  // hold, tap
    glm::vec2 from{0.f};        // touch, drag
    glm::vec2 to{0.f};          // drag
    float seconds = 0.f;        // hold, touch, drag, wait
    std::string text;           // press: the button's label; shot: the file
};

// Parses one line ("hold W Shift 0.5", "press NEXT LEVEL"); on a bad line returns
// nullopt with a reason in `error`. Keys are space or '+' separated.
std::optional<StepCommand> ParseStepCommand(std::string_view line, std::string& error);

}  // namespace prowl
