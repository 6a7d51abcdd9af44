#pragma once
// SkyPass: the sky drawn behind everything as one screen triangle, in variants by cloud
// detail and night (stars), each compiled on first use. Needs a GL ES 3 context.
#include <unordered_map>

#include <glm/glm.hpp>

#include "render/gl/gl_program.hpp"

namespace prowl {

class Sky;
struct RenderStats;

class SkyPass {
public:
    // Builds the default variant; false (logged) when it does not build.
    bool Init();
    // The sky `s` (nullptr: a plain day sky) behind what the depth buffer holds.
    void Draw(const Sky* s, const glm::mat4& view, const glm::mat4& proj, int cloudDetail, RenderStats& stats);

private:
    struct Variant {
        GLuint program = 0;
        UniformCache uniforms;
    };
    Variant* Use(int octaves, bool night);

    std::unordered_map<int, Variant> variants_;
    GLuint emptyVao_ = 0;
};

}  // namespace prowl
