/*
 * Presses a list of labelled buttons one at a time: each frame it looks at the screen, taps the
 * current label's button once that is clickable, or fails when the label's time is up.
 */
#include "app/autoplay/scripted_taps.hpp"

#include <sstream>

#include "engine/log.hpp"
#include "engine/time.hpp"

namespace prowl {

void ScriptedTaps::Configure(const std::string& list, float giveUpSeconds) {
    giveUp_ = giveUpSeconds;
    std::stringstream in(list);
    std::string word;
    while (std::getline(in, word, ','))
        if (!word.empty()) words_.push_back(Upper(word));
}

void ScriptedTaps::ProcessInput() {
    hands_.BeginFrame();
    if (next_ >= words_.size()) return;
    if (since_ < 0) since_ = Time::unscaledTime;
    screen_.Look();
    // After a tap, 29 calls stop here and the 30th searches again; Look runs before this so its
    // steady-frame counts keep going.
    if (--wait_ > 0) return;
    if (const ButtonSight* b = screen_.Clickable({words_[next_]})) {
        hands_.Tap(b->windowPos);
        Log::Info("app", "pressed " + words_[next_]);
        ++next_;
        wait_ = kGapFrames;
        since_ = Time::unscaledTime;
    } else if (Time::unscaledTime - since_ > double(giveUp_)) {
        Log::Error("app", "--press: no button labelled '" + words_[next_] + "' was shown within " +
                              std::to_string(int(giveUp_)) + " s");
        failed_ = true;
        next_ = words_.size();
    }
}

}  // namespace prowl
