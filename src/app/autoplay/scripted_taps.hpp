#pragma once
// ScriptedTaps: taps on-screen buttons by their labels, in order, through the input
// layer, as a player would (for screenshots of panels: `--press "GOT IT,ANIMALS"`).
#include <string>
#include <vector>

#include "app/autoplay/bot_hands.hpp"
#include "app/autoplay/screen_reader.hpp"
#include "engine/scene.hpp"

namespace prowl {

class ScriptedTaps : public SceneSystem {
public:
    static constexpr int kGapFrames = 30;  // frames between taps, for panels to slide in
    // Comma-separated labels or object names, matched in upper case. A label not
    // shown within `giveUpSeconds` of real time ends the taps (logged): see failed().
    void Configure(const std::string& list, float giveUpSeconds);
    void ProcessInput() override;
    bool failed() const { return failed_; }
    bool done() const { return next_ >= words_.size(); }
    // The label still looked for ("" when done).
    std::string waitingFor() const { return done() ? std::string() : words_[next_]; }

private:
    std::vector<std::string> words_;
    size_t next_ = 0;
    int wait_ = kGapFrames;
    float giveUp_ = 0.f;
    double since_ = -1.0;  // real time the current label has been looked for since
    bool failed_ = false;
    ScreenReader screen_;
    BotHands hands_;
};

}  // namespace prowl
