#pragma once
// InputMode: whether the player is playing by touch or by keys, what texts with key
// hints ask. The latest input decides (a touch, or a keyboard key; a mouse click is
// neither, unlike Input::lastKind, which the touch controls' size follows); a page may
// say beforehand that its screen is a touch one.
namespace prowl {

enum class PlayMode { Keys, Touch };

class InputMode {
public:
    static PlayMode current();
    static bool touch() { return current() == PlayMode::Touch; }
    // The window notes each touch and each keyboard key (mouse and pad buttons are neither).
    static void Note(PlayMode mode);
    static void Reset();
};

}  // namespace prowl
