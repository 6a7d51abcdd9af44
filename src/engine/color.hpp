#pragma once
// Colours are RGBA floats in 0..1.
#include <cstdint>

#include <glm/glm.hpp>

namespace prowl {

using Color = glm::vec4;

// From 8-bit channels.
inline Color Color32(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return Color(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
}

namespace colors {
inline constexpr Color white{1, 1, 1, 1};
inline constexpr Color black{0, 0, 0, 1};
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color red{1, 0, 0, 1};
inline constexpr Color green{0, 1, 0, 1};
inline constexpr Color gray{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

}  // namespace prowl
