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
    // Comma-separated labels or object names, matched in upper case.
    void Configure(const std::string& list);
    void ProcessInput() override;

private:
    std::vector<std::string> words_;
    size_t next_ = 0;
    int wait_ = kGapFrames;
    ScreenReader screen_;
    BotHands hands_;
};

}  // namespace prowl
