/*
 * Turns a material's features into a bit mask, the mask into #define lines, and those into a
 * linked program. VariantFor picks the bits, Defines spells them out, and LitShaders::Get builds
 * and keeps one program per mask. The mask is the cache key, so a bit that changes nothing would
 * cost a duplicate program.
 */
#include "render/gl/lit_shader.hpp"

#include "engine/log.hpp"
#include "render/gl/shader_sources.hpp"
#include "render/material.hpp"

namespace prowl {

namespace {

// Indexed by lit::Uniform, so both lists must keep the same order.
const char* kUniformNames[lit::kUniformCount] = {
    "uViewProj", "uModel",        "uBones[0]",      "uTime",     "uWind",    "uCamPos",    "uLightDir", "uLightColor",
    "uAmbSky",   "uAmbGround",    "uFog",           "uFogDensity", "uFogColor", "uSkyColor", "uGloss",    "uColor",
    "uSecond",   "uPatternColor", "uPatternScale",  "uPatternAmount", "uTex", "uTexScale",  "uEmission", "uClearTo",
};

}  // namespace

namespace lit {

// Skinning wins over wind, and unlit drops gloss and fog. A textured, lit, fogged material with
// pattern 2 gives 8 + 32 + (2 << 8) = 552.
uint32_t VariantFor(const Material& m, bool skinned, bool textured, bool fog) {
    uint32_t v = 0;
    if (skinned) v |= kSkinned;
    else if (m.wind > 0.f) v |= kWind;
    if (m.water) v |= kWater;
    if (textured) v |= kTexture;
    if (m.unlit) {
        v |= kUnlit;
    } else {
        if (m.gloss > 0.f) v |= kGloss;
        if (fog) v |= kFog;
    }
    int pattern = int(m.pattern);
    if (pattern > 0 && pattern <= 4 && m.patternAmount != 0.f) v |= uint32_t(pattern) << kPatternShift;
    return v;
}

std::string Defines(uint32_t v) {
    std::string s;
    if (v & kSkinned) s += "#define SKINNED 1\n";
    if (v & kWind) s += "#define WIND 1\n";
    if (v & kWater) s += "#define WATER 1\n";
    if (v & kTexture) s += "#define TEXTURE 1\n";
    if (v & kGloss) s += "#define GLOSS 1\n";
    if (v & kFog) s += "#define FOG 1\n";
    if (v & kUnlit) s += "#define UNLIT 1\n";
    else s += "#define WORLD 1\n";
    if ((v & kClearView) && !(v & kUnlit)) s += "#define CLEAR_VIEW 1\n";
    if ((v & kUnlit) && (v & kTexture)) s += "#define WORLD 1\n";
    s += "#define PATTERN " + std::to_string((v & kPatternMask) >> kPatternShift) + "\n";
    s += "#define FACE flat\n";
    // Water leaves NORMAL empty, which means GLSL's default smooth interpolation instead of flat.
    s += (v & kWater) ? "#define NORMAL\n" : "#define NORMAL flat\n";
    return s;
}

std::string VertexSource(uint32_t v) { return shaders::kHeader + Defines(v) + shaders::kLitVert; }
std::string FragmentSource(uint32_t v) { return shaders::kHeader + Defines(v) + shaders::kLitFrag; }

}  // namespace lit

LitShaders::~LitShaders() {
    for (auto& [key, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
}

LitShaders::Program* LitShaders::Get(uint32_t variant) {
    // A failed build keeps its entry with id 0, so it is neither compiled nor logged again.
    // Entries of an unordered_map stay in place when it grows, so pointers handed out earlier
    // remain valid.
    auto [it, fresh] = programs_.try_emplace(variant);
    Program& p = it->second;
    if (fresh) {
        p.id = LinkProgram(lit::VertexSource(variant), lit::FragmentSource(variant));
        if (!p.id) Log::Error("render", "lit shader variant " + std::to_string(variant) + " does not build");
        for (int i = 0; i < lit::kUniformCount; ++i) p.loc[i] = p.id ? glGetUniformLocation(p.id, kUniformNames[i]) : -1;
    }
    return p.id ? &p : nullptr;
}

}  // namespace prowl
