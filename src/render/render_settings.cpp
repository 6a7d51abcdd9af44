/*
 * Finds the active scene's settings; without a scene, callers share one static object reset on
 * every call.
 */
#include "render/render_settings.hpp"

#include "engine/engine.hpp"

namespace prowl {

RenderSettings& RenderSettings::Current() {
    if (Scene* s = Engine::Get().ActiveScene()) return s->System<RenderSettings>();
    static RenderSettings defaults;
    defaults = RenderSettings();
    return defaults;
}

}  // namespace prowl
