#pragma once
// Slider: a value kept inside [minValue, maxValue], dragged by a pointer along its
// rect. `fillRect` and `handleRect` (children, optional) are placed to show it.
#include <functional>

#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace prowl {

class RectTransform;
struct UiRect;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    bool interactable = true;
    SliderDirection direction = SliderDirection::LeftToRight;
    std::function<void(float)> onValueChanged;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // centred on the value

    float value() const { return value_; }
    // Clamped into [minValue, maxValue]; calls onValueChanged when it changes.
    void SetValue(float v);
    // Same, without the call.
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    // Places fillRect and handleRect for the current value (the layout pass calls it).
    void UpdateVisuals();
    // The value a pointer at `canvasPos` selects, given the slider's track rect.
    float ValueAt(glm::vec2 canvasPos, const UiRect& track) const;
    // The rect a drag maps onto: the handle's or the fill's parent, else the slider's own.
    UiRect TrackRect(glm::vec2 canvasSize) const;

private:
    float value_ = 0.f;
};

}  // namespace prowl
