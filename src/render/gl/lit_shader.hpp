#pragma once
// LitShaders: the lit surface shader in variants, one per set of material features,
// each feature a #define. A software rasteriser pays for every branch whether it is
// taken or not, so each draw runs a program holding only what its material uses.
// Variants are compiled on first use and kept. Needs a current GL ES 3 context.
#include "render/gl/gl_program.hpp"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace prowl {

class Material;

namespace lit {

enum Feature : uint32_t {
    kSkinned = 1u << 0,
    kWind = 1u << 1,
    kWater = 1u << 2,
    kTexture = 1u << 3,
    kGloss = 1u << 4,
    kFog = 1u << 5,
    kUnlit = 1u << 6,
    kClearView = 1u << 7,  // dithered out where it stands between the camera and its target
    kPatternShift = 8,  // the coat pattern (1..4) in bits 8..10
    kPatternMask = 7u << kPatternShift,
};

// The features a draw of `m` needs (features that would do nothing are left out, so
// equal looks share a variant).
uint32_t VariantFor(const Material& m, bool skinned, bool textured, bool fog);
// "#define" lines for a variant.
std::string Defines(uint32_t variant);
// Full GLSL ES 3.00 sources of a variant.
std::string VertexSource(uint32_t variant);
std::string FragmentSource(uint32_t variant);

enum Uniform {
    uViewProj, uModel, uBones, uTime, uWind, uCamPos, uLightDir, uLightColor, uAmbSky, uAmbGround, uFog,
    uFogDensity, uFogColor, uSkyColor, uGloss, uColor, uSecond, uPatternColor, uPatternScale, uPatternAmount,
    uTex, uTexScale, uEmission, uClearTo, kUniformCount
};

}  // namespace lit

class LitShaders {
public:
    struct Program {
        GLuint id = 0;
        GLint loc[lit::kUniformCount];
        uint64_t frame = 0;  // the frame whose shared uniforms it holds
    };
    LitShaders() = default;
    ~LitShaders();
    LitShaders(const LitShaders&) = delete;
    LitShaders& operator=(const LitShaders&) = delete;

    // The variant's program, compiled on first use; nullptr when it does not build
    // (logged once).
    Program* Get(uint32_t variant);
    size_t compiled() const { return programs_.size(); }

private:
    std::unordered_map<uint32_t, Program> programs_;
};

}  // namespace prowl
