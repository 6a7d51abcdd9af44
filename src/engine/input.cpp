/*
 * Keeps the input state in one shared InputState, which the event calls write and the getters
 * read. EndFrame drops what belongs to a single frame (key edges, text, pointer events), while
 * held keys, axes and the mouse position carry over. Events must therefore arrive before the code
 * that reads them, and EndFrame come after it. Nothing is locked, so the calls must not run
 * concurrently.
 */
#include "engine/input.hpp"

#include "engine/input_mode.hpp"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>

namespace prowl {
namespace {
constexpr size_t kKeys = size_t(KeyCode::Count);
struct InputState {
    // A key pressed and released within one frame sets both `down` and `up` and ends with `held`
    // false.
    std::bitset<kKeys> held, down, up;
    // Axis name, then source name, to that source's value.
    std::map<std::string, std::map<std::string, float>, std::less<>> axes;
    glm::vec2 mouse{0.f};
    std::string text;
    std::vector<PointerEvent> pointers;
    bool keyboardAxes = true;
    KeyCode forward = KeyCode::W, back = KeyCode::S, left = KeyCode::A, right = KeyCode::D;
    InputKind last = InputKind::Pointer;
};
InputState& S() { static InputState s; return s; }
// Codes at or past Count share the last slot, because bitset's operator[] does not check its
// index.
size_t Idx(KeyCode k) { return std::min(size_t(k), kKeys - 1); }
// Opposite keys cancel: left and right held together give 1 - 1 = 0.
float KeyAxis(std::string_view axis) {
    auto& s = S();
    if (!s.keyboardAxes) return 0.f;
    auto h = [&](KeyCode k) { return s.held[Idx(k)] ? 1.f : 0.f; };
    // A key and its arrow held together count once.
    auto e = [&](KeyCode k, KeyCode arrow) { return std::max(h(k), h(arrow)); };
    if (axis == "Horizontal") return e(s.right, KeyCode::RightArrow) - e(s.left, KeyCode::LeftArrow);
    if (axis == "Vertical") return e(s.forward, KeyCode::UpArrow) - e(s.back, KeyCode::DownArrow);
    return 0.f;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return S().held[Idx(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().down[Idx(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[Idx(k)]; }
bool Input::anyKeyDown() { return S().down.any(); }
InputKind Input::lastKind() { return S().last; }

// Sums the keys and every source before clamping: keys at 1 and a pad at -0.4 give 0.6, while 1
// and 0.6 give 1.
float Input::GetAxis(std::string_view axis) {
    float v = KeyAxis(axis);
    auto it = S().axes.find(axis);
    if (it != S().axes.end())
        for (auto& [src, val] : it->second) v += val;
    return std::clamp(v, -1.f, 1.f);
}

// One source's value as it was set, without the keys and without clamping.
float Input::GetAxis(std::string_view axis, std::string_view source) {
    auto it = S().axes.find(axis);
    if (it == S().axes.end()) return 0.f;
    auto v = it->second.find(std::string(source));
    return v == it->second.end() ? 0.f : v->second;
}

void Input::SetAxis(std::string_view axis, std::string_view source, float value) {
    // Smaller stick values still move the axis but do not count as a switch to the pad.
    if (source == "pad" && std::abs(value) >= kPadStickUse) S().last = InputKind::Pad;
    auto& m = S().axes[std::string(axis)];
    // A source at zero is removed, which reads the same as zero in both GetAxis forms.
    if (value == 0.f) m.erase(std::string(source));
    else m[std::string(source)] = value;
}

glm::vec2 Input::mousePosition() { return S().mouse; }
const std::string& Input::inputString() { return S().text; }
const std::vector<PointerEvent>& Input::pointerEvents() { return S().pointers; }

void Input::KeyEvent(KeyCode k, bool isDown) {
    auto& s = S();
    size_t i = Idx(k);
    const bool keyboard = k < KeyCode::Mouse0;
    if (isDown && keyboard) InputMode::Note(PlayMode::Keys);
    if (isDown) {
        if (k >= KeyCode::PadA && k <= KeyCode::PadBack) s.last = InputKind::Pad;
        else if (k >= KeyCode::Mouse0 && k <= KeyCode::Mouse2) s.last = InputKind::Pointer;
        else s.last = InputKind::Keyboard;
        // A repeated down event for a held key is no new press; likewise a release counts only if
        // the key was held.
        if (!s.held[i]) s.down[i] = true;
        s.held[i] = true;
    } else {
        if (s.held[i]) s.up[i] = true;
        s.held[i] = false;
    }
}

void Input::PointerInput(PointerEvent e) {
    if (e.id != 0 && e.type == PointerEvent::Type::Down) InputMode::Note(PlayMode::Touch);
    if (e.type == PointerEvent::Type::Down) S().last = InputKind::Pointer;
    S().pointers.push_back(e);
    // Only pointer 0 moves the mouse position; a Down from another id is noted as touch play.
    if (e.id == 0) S().mouse = e.pos;
}
void Input::TextInput(std::string_view text) { S().text += text; }
void Input::SetMousePosition(glm::vec2 p) { S().mouse = p; }
void Input::SetKeyboardAxes(bool on) { S().keyboardAxes = on; }
void Input::SetAxisKeys(KeyCode forward, KeyCode back, KeyCode left, KeyCode right) {
    auto& s = S();
    s.forward = forward;
    s.back = back;
    s.left = left;
    s.right = right;
}

void Input::EndFrame() {
    auto& s = S();
    s.down.reset();
    s.up.reset();
    s.text.clear();
    s.pointers.clear();
}

// Also restores the WASD axis keys and turns keyboard axes back on.
void Input::Reset() { S() = InputState{}; }

}  // namespace prowl
