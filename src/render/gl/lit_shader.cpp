#include "render/gl/lit_shader.hpp"

#include "engine/log.hpp"
#include "render/material.hpp"

namespace prowl {

namespace {

// Normal and colour are per face: the builder puts them on each triangle's last corner.
// Water's normal comes from its waves, per vertex.
const char* kLitVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 4) in vec4 aI0;
layout(location = 5) in vec4 aI1;
layout(location = 6) in vec4 aI2;
layout(location = 7) in vec4 aI3;
layout(location = 8) in vec4 aTint;
layout(location = 9) in float aBone;
uniform mat4 uViewProj;
#ifdef SKINNED
uniform mat4 uBones[24];
#else
uniform mat4 uModel;
#endif
#if defined(WIND) || defined(WATER)
uniform float uTime;
#endif
#ifdef WIND
uniform float uWind;
#endif
#if PATTERN > 0
out vec3 vLocal;
#endif
FACE out vec4 vColor;
#ifndef UNLIT
NORMAL out vec3 vNormal;
#endif
#ifdef WORLD
out vec3 vWorld;
#endif
void main() {
    vec3 p = aPos;
    vec4 world;
    vec3 n;
#ifdef SKINNED
    mat4 bone = uBones[int(aBone + 0.5)];
    world = bone * vec4(p, 1.0);
    n = mat3(bone) * aNormal;
#else
    mat4 inst = mat4(aI0, aI1, aI2, aI3);
#ifdef WIND
    vec3 o = (uModel * aI3).xyz;
    float ph = uTime * 1.8 + o.x * 0.31 + o.z * 0.23;
    float h = max(p.y, 0.0);
    p.x += sin(ph) * uWind * h;
    p.z += cos(ph * 0.7) * uWind * h * 0.6;
#endif
    world = uModel * (inst * vec4(p, 1.0));
    n = mat3(uModel) * (mat3(inst) * aNormal);
#endif
#ifdef WATER
    float a = world.x * 0.55 + uTime * 1.2;
    float b = world.z * 0.45 + uTime * 0.9;
    world.y += (sin(a) + cos(b)) * 0.035;
    n = vec3(-cos(a) * 0.12, 1.0, sin(b) * 0.1);
#endif
    // Lighting is per fragment: llvmpipe shades vertices on one thread, fragments on all.
#ifndef UNLIT
    vNormal = n;
#endif
#ifdef WORLD
    vWorld = world.xyz;
#endif
#if PATTERN > 0
    vLocal = aPos;
#endif
    vColor = vec4(aColor.rgb * aTint.rgb, aColor.a);
    gl_Position = uViewProj * world;
}
)";

const char* kLitFs = R"(
#if PATTERN > 0
in vec3 vLocal;
#endif
FACE in vec4 vColor;
#ifndef UNLIT
NORMAL in vec3 vNormal;
#endif
#ifdef WORLD
in vec3 vWorld;
#endif
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbSky;
uniform vec3 uAmbGround;
uniform vec2 uFog;
uniform float uFogDensity;
uniform float uGloss;
uniform vec4 uColor;
uniform vec4 uSecond;
uniform vec4 uPatternColor;
uniform float uPatternScale;
uniform float uPatternAmount;
uniform sampler2D uTex;
uniform float uTexScale;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform vec3 uSkyColor;
out vec4 fragColor;
#if PATTERN > 0
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float noise(vec3 x) {
    vec3 i = floor(x);
    vec3 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x), mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x), mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}
#if PATTERN <= 2
float cells(vec3 p) {
    vec3 i = floor(p);
    vec3 f = fract(p);
    float d = 8.0;
    for (int z = -1; z <= 1; z++)
        for (int y = -1; y <= 1; y++)
            for (int x = -1; x <= 1; x++) {
                vec3 g = vec3(float(x), float(y), float(z));
                vec3 o = vec3(hash(i + g), hash(i + g + 17.31), hash(i + g + 41.7)) * 0.7 + 0.15;
                vec3 r = g + o - f;
                d = min(d, dot(r, r));
            }
    return sqrt(d);
}
#endif
float patternMask(vec3 p) {
#if PATTERN == 1
    return 1.0 - smoothstep(0.2, 0.26, cells(p));
#elif PATTERN == 2
    float d = cells(p + (noise(p * 2.0) - 0.5) * 0.2);
    float ring = smoothstep(0.16, 0.21, d) * (1.0 - smoothstep(0.29, 0.34, d));
    return ring * step(0.3, noise(p * 3.1));
#elif PATTERN == 3
    float w = (noise(p * 0.9) - 0.5) * 0.9;
    float s = sin((p.z + 0.35 * p.y + w) * 6.2831);
    return smoothstep(0.0, 0.25, s);
#else
    float n = noise(p * 0.8) * 0.65 + noise(p * 2.1) * 0.35;
    return smoothstep(0.56, 0.61, n);
#endif
}
#endif
void main() {
    float second = clamp(vColor.a, 0.0, 1.0);
    vec4 base = mix(uColor, uSecond, second);
#if PATTERN > 0
    base.rgb = mix(base.rgb, uPatternColor.rgb, patternMask(vLocal * uPatternScale) * uPatternAmount * (1.0 - second));
#endif
    base.rgb *= vColor.rgb;
#ifdef TEXTURE
    base.rgb *= texture(uTex, vWorld.xz * uTexScale).rgb * 2.0;
#endif
#ifdef UNLIT
    fragColor = vec4(base.rgb + uEmission, base.a);
#else
    vec3 n = normalize(vNormal);
    float ndl = dot(n, uLightDir);
    vec3 light = mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5) + uLightColor * max(ndl, 0.0);
    vec3 toCam = uCamPos - vWorld;
    float d = length(toCam);
    vec3 c = base.rgb * light;
    float a = base.a;
#if defined(GLOSS) || defined(WATER)
    vec3 V = toCam / max(d, 0.001);
#ifdef WATER
    float fresnel = pow(1.0 - max(dot(n, V), 0.0), 3.0);
    c = mix(c, uSkyColor, fresnel * 0.7);
    a = mix(a, 1.0, fresnel * 0.8);
#endif
    vec3 H = normalize(uLightDir + V);
    c += uLightColor * pow(max(dot(n, H), 0.0), 60.0) * uGloss * step(0.0, ndl);
#endif
    c += uEmission;
#ifdef FOG
    float f = clamp((d - uFog.x) / max(uFog.y - uFog.x, 1.0), 0.0, 1.0);
    c = mix(c, uFogColor, f * (2.0 - f) * uFogDensity);
#endif
    fragColor = vec4(c, a);
#endif
}
)";

const char* kUniformNames[lit::kUniformCount] = {
    "uViewProj", "uModel",        "uBones[0]",      "uTime",     "uWind",    "uCamPos",    "uLightDir", "uLightColor",
    "uAmbSky",   "uAmbGround",    "uFog",           "uFogDensity", "uFogColor", "uSkyColor", "uGloss",    "uColor",
    "uSecond",   "uPatternColor", "uPatternScale",  "uPatternAmount", "uTex", "uTexScale",  "uEmission",
};

GLuint Compile(GLenum type, const std::string& src) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("render", std::string("shader: ") + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

const char* kHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";

}  // namespace

GLuint LinkProgram(const std::string& vs, const std::string& fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("render", std::string("shader link: ") + log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

namespace lit {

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
    if ((v & kUnlit) && (v & kTexture)) s += "#define WORLD 1\n";
    s += "#define PATTERN " + std::to_string((v & kPatternMask) >> kPatternShift) + "\n";
    s += "#define FACE flat\n";
    s += (v & kWater) ? "#define NORMAL\n" : "#define NORMAL flat\n";
    return s;
}

std::string VertexSource(uint32_t v) { return kHeader + Defines(v) + kLitVs; }
std::string FragmentSource(uint32_t v) { return kHeader + Defines(v) + kLitFs; }

}  // namespace lit

LitShaders::~LitShaders() {
    for (auto& [key, p] : programs_)
        if (p.id) glDeleteProgram(p.id);
}

LitShaders::Program* LitShaders::Get(uint32_t variant) {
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
