#pragma once
// Input: keys and mouse buttons down / held / up this frame, the pointer, typed
// text, pointer events for the UI, and named axes ("Horizontal", "Vertical") that
// any number of providers feed: the keyboard here, the on-screen joystick and a game
// controller elsewhere. The window fills it between frames; tests fill it directly.
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

enum class KeyCode {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Escape, Return, Backspace, Tab, Delete, LeftShift, RightShift, LeftControl,
    UpArrow, DownArrow, LeftArrow, RightArrow, Home, End, F1, F2, F5, F11, Minus, Period,
    Mouse0, Mouse1, Mouse2,
    // Game controller buttons.
    PadA, PadB, PadX, PadY, PadLeftShoulder, PadRightShoulder, PadStart, PadBack,
    Count
};

// What the player used last: the screen (a touch or a click), the keyboard, or a game
// controller. One place for every widget that changes with it (touch buttons, key hints).
enum class InputKind { Pointer, Keyboard, Pad };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type;
    int id;           // 0 is the mouse; touches have their own ids
    glm::vec2 pos;    // window pixels, origin at the top left
};

class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetMouseButton(int b) { return GetKey(MouseKey(b)); }
    static bool GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
    static bool GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
    static bool anyKeyDown();
    // Pointer until a key or a pad is used; a touch or click makes it Pointer again.
    static InputKind lastKind();
    // Pad stick deflection (0..1) that counts as using the pad.
    static constexpr float kPadStickUse = 0.3f;

    // Sum of every provider's value plus the keyboard's, clamped to [-1, 1].
    static float GetAxis(std::string_view axis);
    // One provider's contribution alone (0 when it has none), unclamped.
    static float GetAxis(std::string_view axis, std::string_view source);
    // A provider's contribution, kept until it changes; 0 removes it.
    static void SetAxis(std::string_view axis, std::string_view source, float value);

    static glm::vec2 mousePosition();
    // Text typed this frame (UTF-8).
    static const std::string& inputString();
    static const std::vector<PointerEvent>& pointerEvents();

    // Fed by the window (or a test) between frames.
    static void KeyEvent(KeyCode k, bool down);
    static void PointerInput(PointerEvent e);
    static void TextInput(std::string_view text);
    static void SetMousePosition(glm::vec2 p);
    // Keys held by the keyboard axes; the bot turns this off to steer alone.
    static void SetKeyboardAxes(bool on);
    // The letter keys of the keyboard axes (W, S, A, D unless changed); the arrows always work.
    static void SetAxisKeys(KeyCode forward, KeyCode back, KeyCode left, KeyCode right);

    // Clears the per-frame state (down, up, text, pointer events).
    static void EndFrame();
    static void Reset();

private:
    static KeyCode MouseKey(int b) {
        return b == 0 ? KeyCode::Mouse0 : b == 1 ? KeyCode::Mouse1 : KeyCode::Mouse2;
    }
};

}  // namespace prowl
