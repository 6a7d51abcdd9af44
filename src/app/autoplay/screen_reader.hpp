#pragma once
// ScreenReader: what the autoplay bot sees of the UI, as a player sees the screen:
// the buttons laid out on the live canvases with their labels and where they sit in
// the window, and whether a tap at a button's centre would reach it now (interactable,
// nothing above it, and not sliding: the same place for a few frames).
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ref.hpp"

namespace prowl {

class Button;
class GameObject;

struct ButtonSight {
    Ref<Button> button;
    GameObject* object = nullptr;
    std::string name;     // object name, upper case
    std::string label;    // the labels on and under the button, upper case, space separated
    glm::vec2 windowPos{0.f};  // centre, window pixels
    bool clickable = false;
};

class ScreenReader {
public:
    static constexpr int kSteadyFrames = 3;

    // Looks at the screen again; call once per frame.
    void Look();
    const std::vector<ButtonSight>& buttons() const { return buttons_; }

    // The sight of `button`, if it is on screen this frame.
    const ButtonSight* Of(const Button* button) const;
    // The first clickable button whose label or name holds one of `words` (upper case),
    // optionally only among those under `within`.
    const ButtonSight* Clickable(const std::vector<std::string>& words, const GameObject* within = nullptr) const;
    // Every clickable button under `within`.
    std::vector<const ButtonSight*> ClickableUnder(const GameObject* within) const;

    // Upper-case labels of `obj` and its active descendants.
    static std::string LabelsOf(const GameObject* obj);
    static bool IsUnder(const GameObject* obj, const GameObject* ancestor);

private:
    struct Steady {
        glm::vec2 pos;
        int frames;
    };
    std::vector<ButtonSight> buttons_;
    std::unordered_map<const Button*, Steady> steady_;
};

std::string Upper(std::string s);

}  // namespace prowl
