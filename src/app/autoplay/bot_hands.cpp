/*
 * Turns the bot's decisions into input events spread over frames. Taps and timed presses start at
 * once and are ended by later BeginFrame calls, so these depend on it running every frame. Key
 * changes all pass through Hold, which keeps held_ and timed_ in step.
 */
#include "app/autoplay/bot_hands.hpp"

#include <algorithm>

namespace prowl {

void BotHands::BeginFrame() {
    if (tapPending_) {
        Input::PointerInput({PointerEvent::Type::Up, 0, tapAt_});
        tapPending_ = false;
        framesSinceTap_ = 0;
    } else if (framesSinceTap_ < (1 << 20)) {
        ++framesSinceTap_;
    }
    // Due keys are collected first because Hold erases from timed_, which would break the loop
    // over it.
    std::vector<KeyCode> due;
    for (Timed& t : timed_)
        if (--t.framesLeft <= 0) due.push_back(t.key);
    for (KeyCode k : due) Hold(k, false);
}

void BotHands::Tap(glm::vec2 windowPos) {
    if (tapPending_) return;
    tapAt_ = windowPos;
    Input::PointerInput({PointerEvent::Type::Move, 0, windowPos});
    Input::PointerInput({PointerEvent::Type::Down, 0, windowPos});
    tapPending_ = true;
}

void BotHands::Press(KeyCode key, int frames) {
    if (IsDown(key)) return;
    Hold(key, true);
    timed_.push_back({key, std::max(frames, 1)});
}

void BotHands::Hold(KeyCode key, bool down) {
    auto it = std::find(held_.begin(), held_.end(), key);
    if (down == (it != held_.end())) return;
    if (down) held_.push_back(key);
    else held_.erase(it);
    // An early release also drops the key's timer, so it cannot cut short a later press.
    if (!down) std::erase_if(timed_, [key](const Timed& t) { return t.key == key; });
    Input::KeyEvent(key, down);
}

bool BotHands::IsDown(KeyCode key) const { return std::find(held_.begin(), held_.end(), key) != held_.end(); }

void BotHands::Steer(float horizontal, float vertical) {
    Input::SetAxis("Horizontal", kAxisSource, std::clamp(horizontal, -1.f, 1.f));
    Input::SetAxis("Vertical", kAxisSource, std::clamp(vertical, -1.f, 1.f));
}

void BotHands::LetGo() {
    Steer(0.f, 0.f);
    // Walks a copy, since Hold erases from held_.
    for (KeyCode k : std::vector<KeyCode>(held_)) Hold(k, false);
}

}  // namespace prowl
