#pragma once
// UI widgets as components on UI objects. Their state and events work headless;
// the renderer draws them and the event system delivers pointers to them.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"

namespace prowl {

// Placement of a UI object inside its parent's rectangle, in reference pixels
// (1280x720, scaled with the window height).
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.f, 100.f};
    glm::vec2 anchoredPosition{0.f, 0.f};
};

// Root of a UI tree.
class Canvas : public Component {
public:
    glm::vec2 referenceResolution{1280.f, 720.f};
    int sortingOrder = 0;
};

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Component {
public:
    std::string text;
    Color color = colors::white;
    int fontSize = 28;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    bool bold = false;
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Component {
public:
    std::string sprite;          // a named sprite of the sprite atlas made by code; empty = plain
    std::string overrideSprite;  // drawn instead of `sprite` when set
    Color color = colors::white;
    bool filled = false;         // draw only fillAmount of the sprite
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.f;      // 0..1
    bool raycastTarget = true;
    const std::string& activeSprite() const { return overrideSprite.empty() ? sprite : overrideSprite; }
};

struct ColorBlock {
    Color normalColor = colors::white;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Button : public Component {
public:
    bool interactable = true;
    ColorBlock colors;
    std::function<void()> onClick;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    bool pressed = false;  // a pointer is down on it
};

class Slider : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true;
    std::function<void(float)> onValueChanged;

    float value() const { return value_; }
    // Clamped into [minValue, maxValue]; calls onValueChanged when it changes.
    void SetValue(float v);
    // Same, without the call.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;

private:
    float value_ = 0.f;
};

class InputField : public Component {
public:
    std::string text;
    int characterLimit = 0;  // 0: none
    bool interactable = true;
    bool digitsOnly = false;
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    bool focused = false;
    int caret = 0;
};

}  // namespace prowl
