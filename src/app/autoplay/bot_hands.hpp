#pragma once
// BotHands: everything the autoplay bot does goes through here, into the input layer
// only: taps at window positions (pointer down, then up a frame later), key presses
// held for a number of frames, held keys, and the bot's own share of the movement axes.
// BeginFrame runs at the start of each input stage, before the UI reads the pointers.
#include <vector>

#include <glm/glm.hpp>

#include "engine/input.hpp"

namespace prowl {

class BotHands {
public:
    static constexpr const char* kAxisSource = "bot";

    // Lets go of what was due this frame: the up of a tap, keys whose time is over.
    void BeginFrame();
    // Pointer down now at `windowPos` (pixels, origin top left), up on the next frame.
    void Tap(glm::vec2 windowPos);
    bool tapping() const { return tapPending_; }
    // Frames since the last tap ended; large when there was none.
    int framesSinceTap() const { return framesSinceTap_; }

    // Key down now, up after `frames` frames (at least 1). A key already down is left alone.
    void Press(KeyCode key, int frames);
    void Hold(KeyCode key, bool down);
    bool IsDown(KeyCode key) const;

    // "Horizontal" and "Vertical", each in -1..1.
    void Steer(float horizontal, float vertical);
    // Axes to 0 and every key up.
    void LetGo();

private:
    struct Timed {
        KeyCode key;
        int framesLeft;
    };
    std::vector<Timed> timed_;
    std::vector<KeyCode> held_;
    glm::vec2 tapAt_{0.f};
    bool tapPending_ = false;
    int framesSinceTap_ = 1 << 20;
};

}  // namespace prowl
