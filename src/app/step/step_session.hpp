#pragma once
// StepSession: runs the step protocol's commands on the game, one line in and one line
// of JSON out. Game time moves only inside a command, one fixed step per frame; keys
// and the finger go through the input layer as the window's events would, so the
// key settings apply. Keys and the finger go down before a command's first frame and
// are let go after its last; the game sees the release on the next frame that runs.
// A bad line answers {"error": ...} before anything has run, so it changes nothing.
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "app/step/step_command.hpp"

namespace prowl {

struct StepHost {
    std::function<void()> frame;                     // one frame of the fixed step, drawn when windowed
    std::function<bool(const std::string&)> shot;    // saves the frame now as a PNG; empty: no window
    std::function<bool()> closed;                    // the window was closed; may be empty
};

class StepSession {
public:
    static constexpr int kFingerId = 1;  // the finger of touch, drag and press (0 is the mouse)

    explicit StepSession(StepHost host) : host_(std::move(host)) {}
    // The answer to one command line.
    std::string Answer(std::string_view line);
    // The game has ended (quit, or quit from within the game); no more commands.
    bool over() const { return over_; }

    // Frames a command of `seconds` runs: whole fixed steps, nearest.
    static int Frames(float seconds);
    static std::string Error(const std::string& message);

private:
    std::string Run(const StepCommand& c);
    // Runs `frames` frames, calling `before(i)` ahead of frame i; stops when the game ends.
    void Frames(int frames, const std::function<void(int)>& before);
    bool Ended() const;

    StepHost host_;
    bool over_ = false;
};

}  // namespace prowl
