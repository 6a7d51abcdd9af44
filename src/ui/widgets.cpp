/*
 * Stores a slider's value after clamping and optional rounding, and notifies only when the stored
 * value changed.
 */
#include "ui/widgets.hpp"

#include <algorithm>
#include <cmath>

namespace prowl {

void Slider::SetValueWithoutNotify(float v) {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    // Comparisons with NaN are false, so clamp would let it through.
    if (std::isnan(v)) v = lo;
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    value_ = v;
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old && onValueChanged) onValueChanged(value_);
}

float Slider::normalizedValue() const {
    // An empty range gives 0 instead of dividing by zero. A reversed one works: 7.5 in 10..0 gives
    // 0.25.
    return maxValue == minValue ? 0.f : (value_ - minValue) / (maxValue - minValue);
}

}  // namespace prowl
