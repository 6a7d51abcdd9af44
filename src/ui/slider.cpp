/*
 * Holds a value in a range and converts it both ways: to anchors that place the fill and handle,
 * and from a pointer position back to a value. Both directions measure a 0 to 1 fraction from
 * minValue, flipped for reversed directions. ValueAt only computes; the value changes when its
 * result goes to a setter.
 */
#include "ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "ui/rect_transform.hpp"

namespace prowl {

void Slider::SetValueWithoutNotify(float v) {
    // The limits may be given in reverse order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // NaN would pass through the clamp unchanged.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping, so pushing further past an end sends no repeated call.
    if (value_ != old && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.f, 1.f);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.f, 1.f)); }

void Slider::UpdateVisuals() {
    // Values written straight into the fields (a range narrowed after the value was set)
    // are pulled back into range before they are shown.
    SetValueWithoutNotify(value_);
    float t = normalizedValue();
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* f = fillRect.get()) {
        // At t 0.25, RightToLeft fills 0.75 to 1.
        f->anchorMin[axis] = reverse ? 1.f - t : 0.f;
        f->anchorMax[axis] = reverse ? 1.f : t;
        f->anchorMin[1 - axis] = 0.f;
        f->anchorMax[1 - axis] = 1.f;
    }
    if (RectTransform* h = handleRect.get()) {
        float at = reverse ? 1.f - t : t;
        // Equal anchors leave no span on this axis, so the handle's length comes from sizeDelta
        // alone.
        h->anchorMin[axis] = h->anchorMax[axis] = at;
        h->anchorMin[1 - axis] = 0.f;
        h->anchorMax[1 - axis] = 1.f;
        h->anchoredPosition[axis] = 0.f;
    }
}

float Slider::ValueAt(glm::vec2 p, const UiRect& track) const {
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    float len = track.size()[axis];
    // On a track from 100 to 300, a pointer at 150 gives 0.25; reversed, 0.75.
    float t = len > 0.f ? (p[axis] - track.min[axis]) / len : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    if (reverse) t = 1.f - t;
    return minValue + (maxValue - minValue) * t;
}

UiRect Slider::TrackRect(glm::vec2 canvasSize) const {
    auto parentOf = [](RectTransform* rt) -> const GameObject* {
        Transform* p = rt ? rt->transform()->parent() : nullptr;
        return p ? p->gameObject() : nullptr;
    };
    // The handle's parent stays put while the handle moves with the value.
    const GameObject* track = parentOf(handleRect.get());
    if (!track) track = parentOf(fillRect.get());
    if (!track) track = gameObject();
    return CanvasRectOf(track, canvasSize);
}

}  // namespace prowl
