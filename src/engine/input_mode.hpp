#pragma once
// InputMode: whether the player is playing by touch or by keys, the one place that
// texts with key hints and the size of touch buttons ask. The latest input decides (a
// touch, or a keyboard key); a page may say beforehand that its screen is a touch one.
namespace prowl {

enum class InputKind { Keys, Touch };

class InputMode {
public:
    static InputKind current();
    static bool touch() { return current() == InputKind::Touch; }
    // The window notes each touch and each keyboard key (mouse and pad buttons are neither).
    static void Note(InputKind kind);
    static void Reset();
};

}  // namespace prowl
