#include "app/autoplay/scripted_taps.hpp"

#include <sstream>

#include "engine/log.hpp"

namespace prowl {

void ScriptedTaps::Configure(const std::string& list) {
    std::stringstream in(list);
    std::string word;
    while (std::getline(in, word, ','))
        if (!word.empty()) words_.push_back(Upper(word));
}

void ScriptedTaps::ProcessInput() {
    hands_.BeginFrame();
    if (next_ >= words_.size()) return;
    screen_.Look();
    if (--wait_ > 0) return;
    if (const ButtonSight* b = screen_.Clickable({words_[next_]})) {
        hands_.Tap(b->windowPos);
        Log::Info("app", "pressed " + words_[next_]);
        ++next_;
        wait_ = kGapFrames;
    }
}

}  // namespace prowl
