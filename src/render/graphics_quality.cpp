#include "render/graphics_quality.hpp"

#include <algorithm>

#include "engine/application.hpp"

namespace prowl {

QualityProfile GraphicsQuality::For(int level) {
    static const QualityProfile table[6] = {
        {70.f, 0.25f, 0.25f, 0.5f, 1, false, 25.f},  {90.f, 0.4f, 0.4f, 0.6f, 1, false, 30.f},
        {100.f, 0.45f, 0.5f, 0.6f, 2, false, 35.f},  {140.f, 0.75f, 0.75f, 1.f, 2, false, 60.f},
        {170.f, 0.9f, 0.9f, 1.f, 3, false, 75.f},    {220.f, 1.f, 1.f, 1.f, 3, false, 90.f},
    };
    // No level multisamples: on the software rasteriser 4x anti-aliasing costs more than
    // twice the whole frame.
    return table[std::clamp(level, 0, 5)];
}

QualityProfile GraphicsQuality::Current() { return For(Application::GetQualityLevel()); }

}  // namespace prowl
