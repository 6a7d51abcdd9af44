/*
 * Fills the background that the opaque world left free with one triangle coloured by a shader.
 * Draw takes the sky's state, or a default one, asks Use for the variant that fits the cloud
 * detail and night, sets its uniforms and draws with depth writes off. Variants are linked when
 * first asked for and kept under a number. The depth state is put back afterwards, but culling
 * stays off and the sky's program stays bound.
 */
#include "render/gl/sky_pass.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/time.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/shader_sources.hpp"
#include "render/sky.hpp"

namespace prowl {

bool SkyPass::Init() {
    // Draw uses no vertex buffer, so this vertex array has no attributes.
    glGenVertexArrays(1, &emptyVao_);
    return Use(2, false) != nullptr;
}

SkyPass::Variant* SkyPass::Use(int octaves, bool night) {
    // Packs both choices into one number: 3 octaves at night give 7, from which 7 / 2 = 3 and 7 %
    // 2 = 1 are read back below. Octaves outside 1 to 4 are clamped, so 9 shares the variant of 4.
    int key = std::clamp(octaves, 1, 4) * 2 + (night ? 1 : 0);
    Variant& v = variants_[key];
    if (!v.program) {
        std::string defs = std::string(shaders::kHeader) + "#define OCTAVES " + std::to_string(key / 2) +
                           "\n#define NIGHT " + std::to_string(key % 2) + "\n";
        v.program = LinkProgram(std::string(shaders::kHeader) + shaders::kSkyVert, defs + shaders::kSkyFrag);
    }
    return v.program ? &v : nullptr;
}

void SkyPass::Draw(const Sky* s, const glm::mat4& view, const glm::mat4& proj, int cloudDetail, RenderStats& stats) {
    SkyState st = s ? s->state() : Sky::Evaluate(10.f);
    // Drops the camera's position, so the sky turns with the view but never comes nearer.
    glm::mat4 rotView = glm::mat4(glm::mat3(view));
    glDisable(GL_CULL_FACE);
    Variant* v = Use(cloudDetail, st.nightAmount > 0.01f);
    if (!v) return;
    auto U = [&](const char* name) { return v->uniforms.Get(v->program, name); };
    glUseProgram(v->program);
    glUniformMatrix4fv(U("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(proj * rotView)));
    glUniform3fv(U("uZenith"), 1, glm::value_ptr(glm::vec3(st.zenith)));
    glUniform3fv(U("uHorizon"), 1, glm::value_ptr(glm::vec3(st.horizon)));
    glUniform3fv(U("uGround"), 1, glm::value_ptr(glm::vec3(st.ground)));
    glUniform3fv(U("uSunDir"), 1, glm::value_ptr(st.sunDirection));
    glUniform3fv(U("uSunColor"), 1, glm::value_ptr(glm::vec3(st.sunColor)));
    glUniform3fv(U("uMoonDir"), 1, glm::value_ptr(st.moonDirection));
    glUniform3fv(U("uCloudColor"), 1, glm::value_ptr(glm::vec3(st.cloudColor)));
    glUniform1f(U("uNight"), st.nightAmount);
    glUniform1f(U("uCloudCover"), s ? std::clamp(s->cloudCover, 0.f, 1.f) : 0.4f);
    glUniform1f(U("uTime"), float(std::fmod(Time::time * double(s ? s->cloudSpeed : 1.5f), 100000.0)));
    // Cleared depth is 1, and GL_LESS would reject a sky drawn exactly at the far plane.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace prowl
