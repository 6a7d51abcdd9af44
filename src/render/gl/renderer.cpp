#include "render/gl/renderer.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "render/billboard.hpp"
#include "render/blob_shadow.hpp"
#include "render/camera.hpp"
#include "render/gl/font_atlas.hpp"
#include "render/gl/lit_shader.hpp"
#include "render/gl/png_file.hpp"
#include "render/graphics_quality.hpp"
#include "render/instanced_mesh_renderer.hpp"
#include "render/light.hpp"
#include "render/particle_system.hpp"
#include "render/render_settings.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/sky.hpp"
#include "render/terrain.hpp"
#include "ui/ui_draw_list.hpp"

namespace prowl {

namespace {

const char* kSkyVs = R"(#version 300 es
precision highp float;
precision highp int;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = p * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

// OCTAVES and NIGHT are #defined per variant.
const char* kSkyFs = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uMoonDir;
uniform vec3 uCloudColor;
uniform float uNight;
uniform float uCloudCover;
uniform float uTime;
out vec4 fragColor;
float hash2(vec2 p) {
    vec3 p3 = fract(vec3(p.xyx) * 0.1031);
    p3 += dot(p3, p3.yzx + 33.33);
    return fract((p3.x + p3.y) * p3.z);
}
float noise2(vec2 x) {
    vec2 i = floor(x);
    vec2 f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash2(i), hash2(i + vec2(1, 0)), f.x), mix(hash2(i + vec2(0, 1)), hash2(i + vec2(1, 1)), f.x), f.y);
}
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(a.xyz / a.w);
    float t = dir.y;
    vec3 col = t > 0.0 ? mix(uHorizon, uZenith, sqrt(clamp(t, 0.0, 1.0)))
                       : mix(uHorizon, uGround, clamp(-t * 6.0, 0.0, 1.0));
    float sunVis = smoothstep(-0.06, 0.04, uSunDir.y);
    float sd = max(dot(dir, uSunDir), 0.0);
    float sd2 = sd * sd, sd6 = sd2 * sd2 * sd2;
    float sd24 = sd6 * sd6 * sd6 * sd6, sd96 = sd24 * sd24 * sd24 * sd24;
    col += uSunColor * (sd6 * 0.18 + sd96 * 0.45) * sunVis;
    col = mix(col, vec3(1.0, 0.98, 0.9), smoothstep(0.9990, 0.9994, sd) * sunVis);
    float md = max(dot(dir, uMoonDir), 0.0);
    col = mix(col, vec3(0.9, 0.93, 1.0), smoothstep(0.9991, 0.9994, md) * uNight);
    float md8 = md * md * md * md * md * md * md * md;
    col += vec3(0.5, 0.55, 0.7) * md8 * md8 * md8 * md8 * uNight * 0.3;
    if (t > 0.0) {
#if NIGHT
        vec2 q = floor(vec2(atan(dir.z, dir.x) * 300.0, dir.y * 500.0));
        col += vec3(step(0.997, hash2(q))) * uNight * uNight * 0.9 * smoothstep(0.0, 0.3, t);
#endif
        vec2 uv = dir.xz / (t + 0.12) * 0.9 + vec2(uTime * 0.008, uTime * 0.003);
        float n = 0.0, amp = 0.6, f = 1.0, norm = 0.0;
        for (int i = 0; i < OCTAVES; i++) {
            n += noise2(uv * f) * amp;
            norm += amp;
            f *= 2.2;
            amp *= 0.5;
        }
        n /= max(norm, 0.001);
        float lo = 0.97 - uCloudCover * 0.7;
        float cover = smoothstep(lo, lo + 0.16, n) * smoothstep(0.0, 0.15, t);
        vec3 cc = uCloudColor * (0.82 + 0.25 * smoothstep(lo, lo + 0.4, n));
        col = mix(col, cc, cover * 0.92);
    }
    fragColor = vec4(col, 1.0);
}
)";

const char* kSpriteVs = R"(#version 300 es
precision highp float;
precision highp int;
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMvp;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";

const char* kSpriteFs = R"(#version 300 es
precision highp float;
precision highp int;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uAlphaTex;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTex, vUv);
    if (uAlphaTex == 1) t = vec4(1.0, 1.0, 1.0, t.r);
    fragColor = t * vColor;
}
)";

struct SpriteVertex {
    glm::vec3 pos;
    glm::vec2 uv;
    glm::vec4 color;
};

// Cells of the built-in sprite atlas (4 x 4 cells).
enum class Cell { Soft = 0, Disc = 1, Leaf = 2, Flame = 3, White = 4, Ring = 5, Diamond = 6 };

struct UvRect {
    glm::vec2 a, b;
};

UvRect CellUv(Cell c) {
    int i = int(c);
    float s = 1.f / 4.f, inset = 1.5f / 256.f;
    glm::vec2 a(float(i % 4) * s + inset, float(i / 4) * s + inset);
    return {a, a + glm::vec2(s - 2.f * inset)};
}

std::vector<uint8_t> MakeAtlas() {
    const int N = 256, C = 64;
    std::vector<uint8_t> px(size_t(N) * N * 4, 0);
    auto put = [&](int cell, int x, int y, float a, glm::vec3 rgb = glm::vec3(1.f)) {
        int X = (cell % 4) * C + x, Y = (cell / 4) * C + y;
        uint8_t* p = &px[(size_t(Y) * N + size_t(X)) * 4];
        p[0] = uint8_t(std::clamp(rgb.r, 0.f, 1.f) * 255.f);
        p[1] = uint8_t(std::clamp(rgb.g, 0.f, 1.f) * 255.f);
        p[2] = uint8_t(std::clamp(rgb.b, 0.f, 1.f) * 255.f);
        p[3] = uint8_t(std::clamp(a, 0.f, 1.f) * 255.f);
    };
    auto sstep = [](float e0, float e1, float x) {
        float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
        return t * t * (3 - 2 * t);
    };
    for (int y = 0; y < C; ++y)
        for (int x = 0; x < C; ++x) {
            float u = (float(x) + 0.5f) / C * 2.f - 1.f, v = (float(y) + 0.5f) / C * 2.f - 1.f;
            float r = std::sqrt(u * u + v * v);
            put(0, x, y, 1.f - sstep(0.35f, 1.f, r));
            put(1, x, y, 1.f - sstep(0.85f, 0.97f, r));
            // Leaf: a pointed ellipse with a darker vein.
            float lw = 0.5f * (1.f - v * v);
            float leaf = 1.f - sstep(lw - 0.06f, lw + 0.02f, std::abs(u));
            float vein = std::abs(u) < 0.05f ? 0.75f : 1.f;
            put(2, x, y, leaf * (1.f - sstep(0.9f, 0.98f, std::abs(v))), glm::vec3(vein));
            // Flame: a soft teardrop, pointed at the top (v = -1).
            float fw = 0.75f * std::sqrt(std::max(0.f, (v + 1.f) * 0.5f));
            float flame = (1.f - sstep(fw * 0.4f, fw + 0.01f, std::abs(u))) * (1.f - sstep(0.7f, 1.f, v));
            put(3, x, y, flame, glm::vec3(1.f, 0.9f + 0.1f * (1.f - r), 0.8f));
            put(4, x, y, 1.f);
            put(5, x, y, sstep(0.62f, 0.7f, r) * (1.f - sstep(0.9f, 0.98f, r)));
            put(6, x, y, 1.f - sstep(0.88f, 0.96f, std::abs(u) + std::abs(v)));
        }
    return px;
}

struct GpuMesh {
    std::weak_ptr<Mesh> owner;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
};

struct GpuInstances {
    const Mesh* mesh = nullptr;
    uint64_t meshVersion = 0, version = 0;
    GLuint vao = 0, matrices = 0, tints = 0;
    size_t count = 0;
};

// A skinned model's parts merged into one buffer per material slot; each vertex keeps
// its bone-local position and the index of its bone, so a model is one draw per slot.
struct GpuSkin {
    uint64_t signature = 0;
    struct Slot {
        int slot = 0;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        GLsizei farCount = 0;  // the big parts come first; far away only they are drawn
    };
    std::vector<Slot> slots;
    std::vector<const Transform*> bones; // by bone index, from the parts
    float radius = 1.f;                  // around the model's root, with room for poses
};

struct SkinVertex {
    Vertex v;
    float bone;
};

struct GpuTexture {
    std::weak_ptr<Texture> owner;
    uint64_t version = 0;
    GLuint id = 0;
};

struct Frustum {
    glm::vec4 planes[6];
    explicit Frustum(const glm::mat4& m) {
        glm::mat4 t = glm::transpose(m);
        planes[0] = t[3] + t[0];
        planes[1] = t[3] - t[0];
        planes[2] = t[3] + t[1];
        planes[3] = t[3] - t[1];
        planes[4] = t[3] + t[2];
        planes[5] = t[3] - t[2];
        for (auto& p : planes) p /= glm::length(glm::vec3(p));
    }
    bool Sphere(const glm::vec3& c, float r) const {
        for (const auto& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -r) return false;
        return true;
    }
};

float MaxScale(const glm::mat4& m) {
    return std::max({glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

}  // namespace

struct Renderer::Impl {
    bool ready = false;
    LitShaders lit;
    LitShaders::Program* cur = nullptr;  // the lit variant in use
    GLuint sky = 0, sprite = 0;  // sky: the variant in use
    std::unordered_map<int, std::pair<GLuint, std::unordered_map<std::string, GLint>>> skyVariants;
    GLuint emptyVao = 0, spriteVao = 0, spriteVbo = 0;
    size_t spriteCapacity = 0;
    GLuint atlas = 0, font = 0, whiteTex = 0;
    FontAtlas fontAtlas;
    std::unordered_map<std::string, GLint> spriteU;

    GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;
    GLuint windowFbo = 0, windowColor = 0;
    int sceneW = 0, sceneH = 0, sceneSamples = -1, samples = 0, winW = 0, winH = 0;
    // At full scale without multisampling the frame goes straight into the window's
    // buffer: no copy between the 3D and the UI passes for the rasteriser to wait on.
    // Otherwise the scaled frame is copied into the window's buffer and the UI drawn
    // there, when that buffer is the frame's size (a frame of another size goes through
    // windowFbo).
    bool direct = false, toWindow = false;
    int fboW = 0, fboH = 0;  // windowFbo's size
    GLsync lastFrame = nullptr;
    GLuint Target() const { return toWindow ? 0 : windowFbo; }

    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<const InstancedMeshRenderer*, GpuInstances> instanced, instancedFar;
    std::unordered_map<const Texture*, GpuTexture> textures;
    std::unordered_map<const SkinnedMeshRenderer*, GpuSkin> skins;
    struct UiTex { uint64_t version = 0; GLuint id = 0; int w = 0, h = 0; };
    std::unordered_map<const UiTexture*, UiTex> uiTextures;
    RenderStats stats;
    uint64_t frames = 0;
    bool warnedNoCamera = false;

    // Per frame.
    glm::mat4 view{1.f}, proj{1.f}, viewProj{1.f};
    glm::vec3 camPos{0.f}, camRight{1, 0, 0}, camUp{0, 1, 0}, camFwd{0, 0, 1};
    QualityProfile quality{};
    const Material* boundMaterial = nullptr;
    bool fog = false;
    struct FrameUniforms {
        glm::vec3 lightDir{0.f}, lightColor{0.f}, ambSky{0.f}, ambGround{0.f}, fogColor{0.f}, skyColor{0.f};
        glm::vec2 fog{0.f};
        float fogDensity = 0.f, time = 0.f;
    } shared;

    GLint U(std::unordered_map<std::string, GLint>& cache, GLuint prog, const char* name) {
        auto it = cache.find(name);
        if (it != cache.end()) return it->second;
        GLint loc = glGetUniformLocation(prog, name);
        cache.emplace(name, loc);
        return loc;
    }
    GLint S(const char* n) { return U(skyVariants[skyKey].second, sky, n); }
    int skyKey = 0;
    GLuint SkyVariant(int octaves, bool night) {
        skyKey = std::clamp(octaves, 1, 4) * 2 + (night ? 1 : 0);
        auto& v = skyVariants[skyKey];
        if (!v.first) {
            std::string defs = "#version 300 es\nprecision highp float;\nprecision highp int;\n#define OCTAVES " +
                               std::to_string(skyKey / 2) + "\n#define NIGHT " + std::to_string(skyKey % 2) + "\n";
            v.first = LinkProgram(kSkyVs, defs + kSkyFs);
        }
        return v.first;
    }
    GLint P(const char* n) { return U(spriteU, sprite, n); }

    bool Init();
    void EnsureTargets(int w, int h);
    GpuMesh* Upload(const MeshPtr& mesh);
    GLuint TextureFor(const TexturePtr& t);
    GpuInstances* UploadInstances(const InstancedMeshRenderer& r, const Mesh* mesh, GpuMesh& gm, bool far);
    // Picks the lit variant for `m` and sets its uniforms; false if none builds.
    bool BindMaterial(const Material* m, bool skinned = false);
    void UseLit(LitShaders::Program* p);
    void SetModel(const glm::mat4& model);
    // Our world is left-handed (the view flips z), so a front face, (b - a) x (c - a)
    // towards the eye, turns clockwise on screen; a mirroring model turns it back.
    bool viewMirrors = true;
    void FrontFace(bool modelMirrors) { glFrontFace(viewMirrors != modelMirrors ? GL_CW : GL_CCW); }
    GpuSkin* UploadSkin(const SkinnedMeshRenderer& r);
    void DrawSkin(const SkinnedMeshRenderer& r, const Frustum& frustum, float far);
    void DrawMesh(const MeshPtr& mesh, const glm::mat4& model, const Material* m);
    void DrawScene(int w, int h);
    void DrawSky(const Sky* s);
    void DrawSprites(const std::vector<SpriteVertex>& v, GLuint tex, bool alphaTex, bool additive, bool depthTest);
    void Collect(std::vector<SpriteVertex>& shadows, std::vector<SpriteVertex>& particles,
                 std::vector<SpriteVertex>& glow, std::vector<SpriteVertex>& marks, std::vector<SpriteVertex>& texts,
                 std::vector<SpriteVertex>& overlayMarks, std::vector<SpriteVertex>& overlayTexts);
    void Quad(std::vector<SpriteVertex>& out, glm::vec3 c, glm::vec3 ax, glm::vec3 ay, UvRect uv, glm::vec4 col);
    void Text(std::vector<SpriteVertex>& out, const std::string& s, glm::vec3 c, float height, glm::vec4 col);
    void Sweep();
};

bool Renderer::Impl::Init() {
    sky = SkyVariant(2, false);
    sprite = LinkProgram(kSpriteVs, kSpriteFs);
    // The plainest lit variant must build; the others are compiled on first use.
    if (!lit.Get(0) || !sky || !sprite) return false;
    glGenVertexArrays(1, &emptyVao);
    glGenVertexArrays(1, &spriteVao);
    glGenBuffers(1, &spriteVbo);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, uv));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), (void*)offsetof(SpriteVertex, color));
    glBindVertexArray(0);

    auto px = MakeAtlas();
    glGenTextures(1, &atlas);
    glBindTexture(GL_TEXTURE_2D, atlas);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);  // mipmaps would bleed neighbouring cells
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteTex);
    glBindTexture(GL_TEXTURE_2D, whiteTex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    if (fontAtlas.Load(48.f)) {
        glGenTextures(1, &font);
        glBindTexture(GL_TEXTURE_2D, font);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fontAtlas.width, fontAtlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     fontAtlas.alpha.data());
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(4, int(maxSamples));
    return true;
}

void Renderer::Impl::EnsureTargets(int w, int h) {
    float scale = std::clamp(quality.renderScale, 0.25f, 1.f);
    int sw = std::max(1, int(std::lround(float(w) * scale))), sh = std::max(1, int(std::lround(float(h) * scale)));
    int wantSamples = quality.multisample ? samples : 0;
    int dw = 0, dh = 0;
    if (SDL_Window* win = SDL_GL_GetCurrentWindow()) SDL_GL_GetDrawableSize(win, &dw, &dh);
    toWindow = dw == w && dh == h;
    direct = toWindow && sw == w && sh == h && wantSamples == 0;
    winW = w;
    winH = h;
    if (direct) return;
    if (!toWindow && (w != fboW || h != fboH)) {
        if (!windowFbo) glGenFramebuffers(1, &windowFbo);
        if (!windowColor) glGenRenderbuffers(1, &windowColor);
        glBindRenderbuffer(GL_RENDERBUFFER, windowColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, windowFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, windowColor);
        fboW = w;
        fboH = h;
    }
    if (sw != sceneW || sh != sceneH || wantSamples != sceneSamples) {
        if (!sceneFbo) glGenFramebuffers(1, &sceneFbo);
        if (!sceneColor) glGenRenderbuffers(1, &sceneColor);
        if (!sceneDepth) glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantSamples, GL_RGBA8, sw, sh);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, wantSamples, GL_DEPTH_COMPONENT24, sw, sh);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render", "the scene frame buffer is incomplete");
        sceneW = sw;
        sceneH = sh;
        sceneSamples = wantSamples;
        // A multisampled frame that is also scaled resolves through a plain buffer first.
        if (!resolveFbo) glGenFramebuffers(1, &resolveFbo);
        if (!resolveColor) glGenRenderbuffers(1, &resolveColor);
        glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, sw, sh);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    }
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
}

GpuMesh* Renderer::Impl::Upload(const MeshPtr& mesh) {
    if (!mesh || mesh->indices.empty()) return nullptr;
    GpuMesh& g = meshes[mesh.get()];
    if (g.vao && g.version == mesh->version() && g.owner.lock() == mesh) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.owner = mesh;
    g.version = mesh->version();
    g.count = GLsizei(mesh->indices.size());
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh->vertices.size() * sizeof(Vertex)), mesh->vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindVertexArray(0);
    return &g;
}

GpuInstances* Renderer::Impl::UploadInstances(const InstancedMeshRenderer& r, const Mesh* mesh, GpuMesh& gm, bool far) {
    GpuInstances& g = (far ? instancedFar : instanced)[&r];
    if (g.vao && g.version == r.version() && g.version != 0 && g.mesh == mesh && g.meshVersion == gm.version) return &g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.matrices);
        glGenBuffers(1, &g.tints);
    }
    g.mesh = mesh;
    g.meshVersion = gm.version;
    g.version = r.version();
    g.count = r.instances.size();
    std::vector<glm::vec4> tints(r.instances.size(), glm::vec4(1.f));
    for (size_t i = 0; i < tints.size() && i < r.tints.size(); ++i) tints[i] = r.tints[i];
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gm.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, normal));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, color));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), (void*)offsetof(Vertex, uv));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gm.ibo);
    glBindBuffer(GL_ARRAY_BUFFER, g.matrices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.instances.size() * sizeof(glm::mat4)), r.instances.data(), GL_STATIC_DRAW);
    for (int k = 0; k < 4; ++k) {
        glEnableVertexAttribArray(GLuint(4 + k));
        glVertexAttribPointer(GLuint(4 + k), 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4), (void*)(sizeof(glm::vec4) * size_t(k)));
        glVertexAttribDivisor(GLuint(4 + k), 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, g.tints);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(tints.size() * sizeof(glm::vec4)), tints.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(8);
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4), nullptr);
    glVertexAttribDivisor(8, 1);
    glBindVertexArray(0);
    return &g;
}

GpuSkin* Renderer::Impl::UploadSkin(const SkinnedMeshRenderer& r) {
    uint64_t sig = 1469598103934665603ull;
    for (const SkinPart& p : r.parts) {
        uint64_t h = (p.mesh ? p.mesh->version() : 0) * 31u + uint64_t(p.slot) * 7u +
                     uint64_t(reinterpret_cast<uintptr_t>(p.bone.get()));
        sig = (sig ^ h) * 1099511628211ull;
    }
    GpuSkin& g = skins[&r];
    if (g.signature == sig && !g.slots.empty()) return &g;
    for (auto& sl : g.slots) {
        glDeleteVertexArrays(1, &sl.vao);
        glDeleteBuffers(1, &sl.vbo);
        glDeleteBuffers(1, &sl.ibo);
    }
    g = GpuSkin{};
    g.signature = sig;
    struct Merged {
        std::vector<SkinVertex> vertices;
        std::vector<uint32_t> indices, small;
    };
    std::vector<std::pair<int, Merged>> bySlot;
    glm::vec3 root = r.transform()->Position();
    float radius = 0.f, biggest = 0.f;
    for (const SkinPart& p : r.parts)
        if (p.mesh) biggest = std::max(biggest, p.mesh->Radius());
    for (const SkinPart& p : r.parts) {
        const Transform* bone = p.bone.get();
        int bi = -1;
        if (bone) {
            auto it = std::find(g.bones.begin(), g.bones.end(), bone);
            if (it == g.bones.end() && g.bones.size() < 24) {
                g.bones.push_back(bone);
                it = g.bones.end() - 1;
            }
            if (it != g.bones.end()) bi = int(it - g.bones.begin());
        }
        if (bi < 0 || !p.mesh || p.mesh->indices.empty()) continue;
        auto slotIt = std::find_if(bySlot.begin(), bySlot.end(), [&](auto& e) { return e.first == p.slot; });
        if (slotIt == bySlot.end()) slotIt = bySlot.insert(bySlot.end(), {p.slot, {}});
        Merged& mg = slotIt->second;
        auto base = uint32_t(mg.vertices.size());
        for (const Vertex& v : p.mesh->vertices) mg.vertices.push_back({v, float(bi)});
        // Eyes, claws and the like are left out far away.
        auto& out = p.mesh->Radius() < biggest * 0.1f ? mg.small : mg.indices;
        for (size_t k = 0; k + 2 < p.mesh->indices.size(); k += 3) {
            const uint32_t* t = &p.mesh->indices[k];
            if (t[0] < p.mesh->vertices.size() && t[1] < p.mesh->vertices.size() && t[2] < p.mesh->vertices.size())
                out.insert(out.end(), {base + t[0], base + t[1], base + t[2]});
        }
        glm::vec3 c = glm::vec3(bone->LocalToWorldMatrix() * glm::vec4(p.mesh->Center(), 1.f));
        radius = std::max(radius, glm::length(c - root) / std::max(0.01f, MaxScale(r.transform()->LocalToWorldMatrix())) +
                                      p.mesh->Radius());
    }
    g.radius = radius * 1.3f + 0.2f;
    for (auto& [slot, mg] : bySlot) {
        GpuSkin::Slot sl;
        sl.slot = slot;
        sl.farCount = GLsizei(mg.indices.size());
        mg.indices.insert(mg.indices.end(), mg.small.begin(), mg.small.end());
        if (mg.indices.empty()) continue;
        sl.count = GLsizei(mg.indices.size());
        glGenVertexArrays(1, &sl.vao);
        glGenBuffers(1, &sl.vbo);
        glGenBuffers(1, &sl.ibo);
        glBindVertexArray(sl.vao);
        glBindBuffer(GL_ARRAY_BUFFER, sl.vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(mg.vertices.size() * sizeof(SkinVertex)), mg.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, sl.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mg.indices.size() * sizeof(uint32_t)), mg.indices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), (void*)offsetof(Vertex, position));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), (void*)offsetof(Vertex, normal));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), (void*)offsetof(Vertex, color));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), (void*)offsetof(Vertex, uv));
        glEnableVertexAttribArray(9);
        glVertexAttribPointer(9, 1, GL_FLOAT, GL_FALSE, sizeof(SkinVertex), (void*)offsetof(SkinVertex, bone));
        glBindVertexArray(0);
        g.slots.push_back(sl);
    }
    return &g;
}

void Renderer::Impl::DrawSkin(const SkinnedMeshRenderer& r, const Frustum& frustum, float far) {
    glm::mat4 world = r.transform()->LocalToWorldMatrix();
    GpuSkin* g = UploadSkin(r);
    if (!g || g->slots.empty()) return;
    glm::vec3 c(world[3]);
    float rad = g->radius * MaxScale(world);
    float dist = glm::length(c - camPos);
    // Too far, out of view, or only a few pixels tall.
    if (dist - rad > far || !frustum.Sphere(c, rad) || rad < dist * 0.008f) return;
    glm::mat4 bones[24];
    for (size_t i = 0; i < g->bones.size(); ++i) bones[i] = g->bones[i]->LocalToWorldMatrix();
    FrontFace(false);
    bool coarse = dist > quality.lodDistance * 0.5f;
    for (const GpuSkin::Slot& sl : g->slots) {
        GLsizei count = coarse ? sl.farCount : sl.count;
        if (count == 0) continue;
        MaterialPtr mat = r.SlotOrFirst(sl.slot);
        if (!BindMaterial(mat.get(), true)) continue;
        glUniformMatrix4fv(cur->loc[lit::uBones], GLsizei(g->bones.size()), GL_FALSE, glm::value_ptr(bones[0]));
        glBindVertexArray(sl.vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        stats.drawCalls++;
        stats.triangles += count / 3;
    }
}

GLuint Renderer::Impl::TextureFor(const TexturePtr& t) {
    if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < size_t(t->width) * size_t(t->height) * 4) return 0;
    GpuTexture& g = textures[t.get()];
    if (g.id && g.version == t->version() && g.owner.lock() == t) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.owner = t;
    g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return g.id;
}

void Renderer::Impl::UseLit(LitShaders::Program* p) {
    if (p == cur) return;
    cur = p;
    boundMaterial = nullptr;
    glUseProgram(p->id);
    if (p->frame == frames) return;
    p->frame = frames;
    const GLint* L = p->loc;
    glUniformMatrix4fv(L[lit::uViewProj], 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(L[lit::uCamPos], 1, glm::value_ptr(camPos));
    glUniform3fv(L[lit::uLightDir], 1, glm::value_ptr(shared.lightDir));
    glUniform3fv(L[lit::uLightColor], 1, glm::value_ptr(shared.lightColor));
    glUniform3fv(L[lit::uAmbSky], 1, glm::value_ptr(shared.ambSky));
    glUniform3fv(L[lit::uAmbGround], 1, glm::value_ptr(shared.ambGround));
    glUniform2fv(L[lit::uFog], 1, glm::value_ptr(shared.fog));
    glUniform1f(L[lit::uFogDensity], shared.fogDensity);
    glUniform3fv(L[lit::uFogColor], 1, glm::value_ptr(shared.fogColor));
    glUniform3fv(L[lit::uSkyColor], 1, glm::value_ptr(shared.skyColor));
    glUniform1f(L[lit::uTime], shared.time);
    glUniform1i(L[lit::uTex], 0);
}

bool Renderer::Impl::BindMaterial(const Material* m, bool skinned) {
    static const Material fallback;
    if (!m) m = &fallback;
    GLuint tex = TextureFor(m->texture);
    LitShaders::Program* p = lit.Get(lit::VariantFor(*m, skinned, tex != 0, fog));
    if (!p) return false;
    UseLit(p);
    if (m == boundMaterial) return true;
    boundMaterial = m;
    const GLint* L = p->loc;
    glUniform4fv(L[lit::uColor], 1, glm::value_ptr(m->color));
    glUniform4fv(L[lit::uSecond], 1, glm::value_ptr(m->secondColor));
    glUniform4fv(L[lit::uPatternColor], 1, glm::value_ptr(m->patternColor));
    glUniform1f(L[lit::uPatternScale], m->patternScale);
    glUniform1f(L[lit::uPatternAmount], m->patternAmount);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : whiteTex);
    glUniform1f(L[lit::uTexScale], m->textureScale);
    glUniform3fv(L[lit::uEmission], 1, glm::value_ptr(glm::vec3(m->emission) * m->emission.a));
    glUniform1f(L[lit::uGloss], m->gloss);
    glUniform1f(L[lit::uWind], m->wind);
    return true;
}

void Renderer::Impl::SetModel(const glm::mat4& model) {
    glUniformMatrix4fv(cur->loc[lit::uModel], 1, GL_FALSE, glm::value_ptr(model));
    FrontFace(glm::determinant(glm::mat3(model)) < 0.f);
}

void Renderer::Impl::DrawMesh(const MeshPtr& mesh, const glm::mat4& model, const Material* m) {
    GpuMesh* g = Upload(mesh);
    if (!g || !BindMaterial(m)) return;
    SetModel(model);
    glBindVertexArray(g->vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++;
    stats.triangles += g->count / 3;
}

void Renderer::Impl::Quad(std::vector<SpriteVertex>& out, glm::vec3 c, glm::vec3 ax, glm::vec3 ay, UvRect uv,
                          glm::vec4 col) {
    SpriteVertex v[4] = {{c - ax - ay, {uv.a.x, uv.b.y}, col},
                         {c + ax - ay, {uv.b.x, uv.b.y}, col},
                         {c + ax + ay, {uv.b.x, uv.a.y}, col},
                         {c - ax + ay, {uv.a.x, uv.a.y}, col}};
    out.insert(out.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

void Renderer::Impl::Text(std::vector<SpriteVertex>& out, const std::string& s, glm::vec3 c, float height,
                          glm::vec4 col) {
    if (!fontAtlas.loaded() || s.empty()) return;
    float w = 0.f;
    auto quads = fontAtlas.Layout(s, w);
    float k = height / fontAtlas.pixelHeight();
    // Centre the line on c: half the width left, half the cap height down.
    glm::vec2 origin(-w * 0.5f, fontAtlas.ascent() * 0.38f);
    for (const GlyphQuad& q : quads) {
        glm::vec2 p0 = (q.p0 + origin) * k, p1 = (q.p1 + origin) * k;
        glm::vec3 a = c + camRight * p0.x - camUp * p0.y;
        glm::vec3 b = c + camRight * p1.x - camUp * p1.y;
        glm::vec3 tl = a, tr = c + camRight * p1.x - camUp * p0.y, br = b, bl = c + camRight * p0.x - camUp * p1.y;
        SpriteVertex v0{tl, q.uv0, col}, v1{tr, {q.uv1.x, q.uv0.y}, col}, v2{br, q.uv1, col}, v3{bl, {q.uv0.x, q.uv1.y}, col};
        out.insert(out.end(), {v0, v1, v2, v0, v2, v3});
    }
}

void Renderer::Impl::DrawSprites(const std::vector<SpriteVertex>& v, GLuint tex, bool alphaTex, bool additive,
                                 bool depthTest) {
    if (v.empty()) return;
    cur = nullptr;
    glDisable(GL_CULL_FACE);
    glUseProgram(sprite);
    glUniformMatrix4fv(P("uMvp"), 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform1i(P("uTex"), 0);
    glUniform1i(P("uAlphaTex"), alphaTex ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    glEnable(GL_BLEND);
    if (additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (depthTest) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glBindVertexArray(spriteVao);
    glBindBuffer(GL_ARRAY_BUFFER, spriteVbo);
    if (v.size() > spriteCapacity) {
        spriteCapacity = v.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(spriteCapacity * sizeof(SpriteVertex)), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(v.size() * sizeof(SpriteVertex)), v.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    stats.drawCalls++;
    stats.triangles += long(v.size() / 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::Impl::DrawSky(const Sky* s) {
    SkyState st = s ? s->state() : Sky::Evaluate(10.f);
    glm::mat4 rotView = glm::mat4(glm::mat3(view));
    cur = nullptr;
    glDisable(GL_CULL_FACE);
    sky = SkyVariant(quality.cloudDetail, st.nightAmount > 0.01f);
    if (!sky) return;
    glUseProgram(sky);
    glUniformMatrix4fv(S("uInvViewProj"), 1, GL_FALSE, glm::value_ptr(glm::inverse(proj * rotView)));
    glUniform3fv(S("uZenith"), 1, glm::value_ptr(glm::vec3(st.zenith)));
    glUniform3fv(S("uHorizon"), 1, glm::value_ptr(glm::vec3(st.horizon)));
    glUniform3fv(S("uGround"), 1, glm::value_ptr(glm::vec3(st.ground)));
    glUniform3fv(S("uSunDir"), 1, glm::value_ptr(st.sunDirection));
    glUniform3fv(S("uSunColor"), 1, glm::value_ptr(glm::vec3(st.sunColor)));
    glUniform3fv(S("uMoonDir"), 1, glm::value_ptr(st.moonDirection));
    glUniform3fv(S("uCloudColor"), 1, glm::value_ptr(glm::vec3(st.cloudColor)));
    glUniform1f(S("uNight"), st.nightAmount);
    glUniform1f(S("uCloudCover"), s ? std::clamp(s->cloudCover, 0.f, 1.f) : 0.4f);
    glUniform1f(S("uTime"), float(std::fmod(Time::time * double(s ? s->cloudSpeed : 1.5f), 100000.0)));
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    stats.drawCalls++;
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

void Renderer::Impl::Collect(std::vector<SpriteVertex>& shadows, std::vector<SpriteVertex>& particles,
                             std::vector<SpriteVertex>& glow, std::vector<SpriteVertex>& marks,
                             std::vector<SpriteVertex>& texts, std::vector<SpriteVertex>& overlayMarks,
                             std::vector<SpriteVertex>& overlayTexts) {
    const float far2 = quality.drawDistance * quality.drawDistance;
    for (BlobShadow* b : BlobShadow::All()) {
        if (!IsDrawable(b)) continue;
        Transform* t = b->transform();
        glm::vec3 p = t->Position();
        glm::vec3 d = p - camPos;
        if (glm::dot(d, d) > far2 * 0.36f) continue;
        glm::vec3 n(0, 1, 0);
        float y = p.y + 0.03f;
        if (Terrain* ter = Terrain::Under(p.x, p.z)) {
            float ground = ter->HeightAt(p.x, p.z);
            // Far above the ground (mid-jump) the shadow fades.
            float lift = std::max(0.f, p.y - ground);
            if (lift > 3.f) continue;
            y = ground + 0.06f;
            n = ter->NormalAt(p.x, p.z);
        }
        glm::vec3 f = t->Forward();
        f.y = 0.f;
        f = glm::length(f) > 1e-3f ? glm::normalize(f) : glm::vec3(0, 0, 1);
        glm::vec3 r = glm::normalize(glm::cross(n, f));
        f = glm::cross(r, n);
        glm::vec3 s = t->LossyScale();
        float sc = std::max(0.01f, (s.x + s.z) * 0.5f);
        Quad(shadows, glm::vec3(p.x, y, p.z), r * b->radius * sc, f * b->length * 0.5f * sc, CellUv(Cell::Soft),
             glm::vec4(0.f, 0.f, 0.f, std::clamp(b->opacity, 0.f, 1.f)));
    }
    for (ParticleSystem* ps : ParticleSystem::All()) {
        if (!IsDrawable(ps) || ps->particles().empty()) continue;
        auto& out = ps->additive ? glow : particles;
        for (const Particle& p : ps->particles()) {
            float life = std::clamp(p.age / p.lifetime, 0.f, 1.f);
            glm::vec4 col = glm::mix(ps->startColor, ps->endColor, life);
            float size = glm::mix(ps->size.x, ps->size.y, life) * p.size;
            switch (ps->shape) {
            case ParticleShape::Streak: {
                glm::vec3 v = p.velocity;
                float speed = glm::length(v);
                glm::vec3 axis = speed > 1e-3f ? v / speed : glm::vec3(0, -1, 0);
                glm::vec3 side = glm::cross(axis, glm::normalize(p.position - camPos));
                if (glm::length(side) < 1e-4f) side = camRight;
                side = glm::normalize(side);
                Quad(out, p.position, side * size, axis * std::max(size, speed * 0.025f), CellUv(Cell::White), col);
                break;
            }
            case ParticleShape::Leaf: {
                float c = std::cos(p.spin), s = std::sin(p.spin);
                glm::vec3 ax = (camRight * c + camUp * s) * size, ay = (-camRight * s + camUp * c) * size * 0.6f;
                Quad(out, p.position, ax, ay * (0.4f + 0.6f * std::abs(std::sin(p.spin * 0.7f))), CellUv(Cell::Leaf), col);
                break;
            }
            case ParticleShape::Flame:
                Quad(out, p.position, camRight * size * 0.6f, camUp * size, CellUv(Cell::Flame), col);
                break;
            case ParticleShape::Disc:
                Quad(out, p.position, camRight * size, camUp * size, CellUv(Cell::Disc), col);
                break;
            }
        }
    }
    for (Billboard* b : Billboard::All()) {
        if (!IsDrawable(b)) continue;
        glm::vec3 c = b->transform()->Position() + b->offset;
        glm::vec3 d = c - camPos;
        if (glm::dot(d, camFwd) < 0.1f || glm::dot(d, d) > far2) continue;
        auto& m = b->overlay ? overlayMarks : marks;
        auto& t = b->overlay ? overlayTexts : texts;
        float y = 0.f;
        if (b->showBar) {
            glm::vec2 hs = b->barSize * 0.5f;
            Quad(m, c, camRight * (hs.x + 0.03f), camUp * (hs.y + 0.03f), CellUv(Cell::White), b->barBackColor);
            float f = std::clamp(b->fill, 0.f, 1.f);
            if (f > 0.f) {
                glm::vec3 fc = c - camRight * hs.x * (1.f - f) + camFwd * -0.005f;
                Quad(m, fc, camRight * hs.x * f, camUp * hs.y, CellUv(Cell::White), b->barColor);
            }
            y += hs.y + 0.08f;
        }
        if (b->icon != BillboardIcon::None) {
            Cell cell = b->icon == BillboardIcon::Ring ? Cell::Ring : b->icon == BillboardIcon::Diamond ? Cell::Diamond : Cell::Disc;
            float h = b->iconSize * 0.5f;
            Quad(m, c + camUp * (y + h), camRight * h, camUp * h, CellUv(cell), b->iconColor);
            y += b->iconSize + 0.05f;
        }
        if (!b->text.empty()) {
            glm::vec3 tc = c + camUp * (y + b->textHeight * 0.5f);
            float o = b->textHeight * 0.045f;
            if (b->outlineColor.a > 0.f)
                for (glm::vec2 off : {glm::vec2(-o, 0), glm::vec2(o, 0), glm::vec2(0, -o), glm::vec2(0, o)})
                    Text(t, b->text, tc + camRight * off.x + camUp * off.y, b->textHeight, b->outlineColor);
            Text(t, b->text, tc, b->textHeight, b->textColor);
        }
    }
}

void Renderer::Impl::DrawScene(int w, int h) {
    stats = RenderStats{};
    quality = GraphicsQuality::Current();
    EnsureTargets(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, direct ? 0 : sceneFbo);
    if (direct) glViewport(0, 0, w, h);
    else glViewport(0, 0, sceneW, sceneH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);

    Camera* cam = Camera::main();
    if (!cam) {
        if (!warnedNoCamera) Log::Warning("render", "no camera in the scene; drawing nothing");
        warnedNoCamera = true;
        glClearColor(0.08f, 0.09f, 0.1f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    warnedNoCamera = false;
    Sky* sky = Sky::main();
    const RenderSettings& rs = RenderSettings::Current();
    float aspect = float(w) / float(std::max(h, 1));
    Transform* ct = cam->transform();
    camPos = ct->Position();
    camRight = ct->Right();
    camUp = ct->Up();
    camFwd = ct->Forward();
    view = cam->ViewMatrix();
    float farPlane = std::min(cam->farClipPlane, quality.drawDistance * 1.6f + 60.f);
    proj = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClipPlane, std::max(farPlane, cam->nearClipPlane + 1.f));
    viewProj = proj * view;
    Frustum frustum(viewProj);

    glm::vec4 clear = sky ? sky->state().horizon : cam->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    Light* light = Light::main();
    glm::vec3 lightDir = light ? -light->transform()->Forward() : glm::normalize(glm::vec3(0.3f, 0.8f, 0.2f));
    glm::vec3 lightColor = light ? glm::vec3(light->color) * light->intensity : glm::vec3(0.f);

    float fogEnd = quality.drawDistance;
    shared.lightDir = lightDir;
    shared.lightColor = lightColor;
    shared.ambSky = glm::vec3(rs.ambientSky);
    shared.ambGround = glm::vec3(rs.ambientGround);
    shared.fog = glm::vec2(std::min(rs.fogStart, fogEnd * 0.6f), fogEnd);
    shared.fogDensity = rs.fog ? std::clamp(rs.fogDensity, 0.f, 1.f) : 0.f;
    fog = shared.fogDensity > 0.f;
    shared.fogColor = glm::vec3(rs.fogColor);
    shared.skyColor = glm::vec3(sky ? sky->state().horizon : rs.fogColor);
    shared.time = float(std::fmod(Time::time, 10000.0));
    cur = nullptr;
    boundMaterial = nullptr;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    viewMirrors = glm::determinant(glm::mat3(view)) < 0.f;
    FrontFace(false);

    const float far = quality.drawDistance;
    struct Pending { MeshPtr mesh; glm::mat4 model; const Material* m; float dist; };
    std::vector<Pending> transparent;
    auto visible = [&](const glm::mat4& model, const Mesh& mesh, float& dist) {
        glm::vec3 c = glm::vec3(model * glm::vec4(mesh.Center(), 1.f));
        float r = mesh.Radius() * MaxScale(model);
        dist = glm::length(c - camPos);
        return dist - r <= far && frustum.Sphere(c, r);
    };
    auto whiteTint = [] {
        glVertexAttrib4f(4, 1, 0, 0, 0);
        glVertexAttrib4f(5, 0, 1, 0, 0);
        glVertexAttrib4f(6, 0, 0, 1, 0);
        glVertexAttrib4f(7, 0, 0, 0, 1);
        glVertexAttrib4f(8, 1, 1, 1, 1);
    };
    whiteTint();

    // Opaque meshes near to far after the models and batches, so the big terrain pieces
    // lose most of their hidden pixels to the depth test.
    std::vector<Pending> opaque;
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!IsDrawable(r)) continue;
        if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            DrawSkin(*sk, frustum, far);
            continue;
        }
        if (!r->mesh) continue;
        glm::mat4 world = r->transform()->LocalToWorldMatrix();
        float dist = 0.f;
        if (!visible(world, *r->mesh, dist)) continue;
        MaterialPtr mat = r->material();
        if (mat && mat->blend == BlendMode::Transparent) transparent.push_back({r->mesh, world, mat.get(), dist});
        else opaque.push_back({r->mesh, world, mat.get(), dist});
    }

    for (InstancedMeshRenderer* r : InstancedMeshRenderer::All()) {
        if (!IsDrawable(r) || !r->mesh || r->instances.empty()) continue;
        glm::mat4 world = r->transform()->LocalToWorldMatrix();
        glm::vec3 c = glm::vec3(world * glm::vec4(r->boundsCenter(), 1.f));
        float rad = r->boundsRadius() * MaxScale(world);
        float limit = r->maxDistance > 0.f ? std::min(r->maxDistance, far) : far;
        float nearest = glm::length(c - camPos) - rad;
        if (nearest > limit || !frustum.Sphere(c, rad)) continue;
        size_t n = r->VisibleCount(quality.vegetationDensity);
        if (n == 0) continue;
        bool coarse = r->farMesh && nearest > quality.lodDistance;
        const MeshPtr& mesh = coarse ? r->farMesh : r->mesh;
        GpuMesh* gm = Upload(mesh);
        if (!gm) continue;
        GpuInstances* gi = UploadInstances(*r, mesh.get(), *gm, coarse);
        if (!BindMaterial(r->material.get())) continue;
        SetModel(world);
        glBindVertexArray(gi->vao);
        glDrawElementsInstanced(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr, GLsizei(std::min(n, gi->count)));
        stats.drawCalls++;
        stats.instances += int(n);
        stats.triangles += long(gm->count / 3) * long(n);
    }
    std::sort(opaque.begin(), opaque.end(), [](const Pending& a, const Pending& b) { return a.dist < b.dist; });
    for (const Pending& p : opaque) DrawMesh(p.mesh, p.model, p.m);
    glBindVertexArray(0);
    whiteTint();

    DrawSky(sky);

    std::vector<SpriteVertex> shadows, particles, glow, marks, texts, overlayMarks, overlayTexts;
    Collect(shadows, particles, glow, marks, texts, overlayMarks, overlayTexts);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    DrawSprites(shadows, atlas, false, false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);

    if (!transparent.empty()) {
        std::sort(transparent.begin(), transparent.end(), [](const Pending& a, const Pending& b) { return a.dist > b.dist; });
        cur = nullptr;
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        for (const Pending& p : transparent) DrawMesh(p.mesh, p.model, p.m);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    DrawSprites(particles, atlas, false, false, true);
    DrawSprites(glow, atlas, false, true, true);
    DrawSprites(marks, atlas, false, false, true);
    DrawSprites(texts, font, true, false, true);
    DrawSprites(overlayMarks, atlas, false, false, false);
    DrawSprites(overlayTexts, font, true, false, false);
    glDisable(GL_BLEND);
}

void Renderer::Impl::Sweep() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (it->second.owner.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    auto live = InstancedMeshRenderer::All();
    for (auto* batches : {&instanced, &instancedFar})
        for (auto it = batches->begin(); it != batches->end();) {
            if (!live.Contains(it->first)) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.matrices);
                glDeleteBuffers(1, &it->second.tints);
                it = batches->erase(it);
            } else {
                ++it;
            }
        }
    auto liveSkins = MeshRenderer::All();
    for (auto it = skins.begin(); it != skins.end();) {
        if (!liveSkins.Contains(it->first)) {
            for (auto& sl : it->second.slots) {
                glDeleteVertexArrays(1, &sl.vao);
                glDeleteBuffers(1, &sl.vbo);
                glDeleteBuffers(1, &sl.ibo);
            }
            it = skins.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        if (it->second.owner.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init() {
    impl_->ready = impl_->Init();
    if (!impl_->ready) Log::Error("render", "the renderer could not start");
    return impl_->ready;
}

void Renderer::Render(int width, int height) {
    if (!impl_->ready || width <= 0 || height <= 0) return;
    Impl& I = *impl_;
    if (++I.frames % 300 == 0) I.Sweep();
    I.DrawScene(width, height);
    if (I.direct) return;
    GLuint src = I.sceneFbo;
    bool scaled = I.sceneW != width || I.sceneH != height;
    glDisable(GL_SCISSOR_TEST);
    if (scaled && I.sceneSamples > 0) {
        // Multisampled buffers resolve only at the same size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, I.sceneFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.resolveFbo);
        glBlitFramebuffer(0, 0, I.sceneW, I.sceneH, 0, 0, I.sceneW, I.sceneH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        src = I.resolveFbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, src);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.Target());
    glBlitFramebuffer(0, 0, I.sceneW, I.sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, I.Target());
}

void Renderer::DrawUi(const UiDrawList& list) {
    Impl& I = *impl_;
    if (!I.ready || list.indices.empty() || list.vertices.empty() || I.winW <= 0) return;
    auto texFor = [&](const UiTexture* t) -> GLuint {
        if (!t || t->width <= 0 || t->height <= 0 || t->rgba.size() < size_t(t->width) * size_t(t->height) * 4)
            return I.whiteTex;
        Impl::UiTex& g = I.uiTextures[t];
        if (g.id && g.version == t->version && g.w == t->width && g.h == t->height) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        g.version = t->version;
        g.w = t->width;
        g.h = t->height;
        glBindTexture(GL_TEXTURE_2D, g.id);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width, t->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t->rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return g.id;
    };
    glBindFramebuffer(GL_FRAMEBUFFER, I.Target());
    glViewport(0, 0, I.winW, I.winH);
    glm::mat4 ortho = glm::ortho(0.f, float(I.winW), float(I.winH), 0.f, -1.f, 1.f);
    glm::mat4 saved = I.viewProj;
    I.viewProj = ortho;
    for (const UiDrawCmd& cmd : list.cmds) {
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
        std::vector<SpriteVertex> v;
        v.reserve(cmd.indexCount);
        for (uint32_t k = cmd.firstIndex; k < cmd.firstIndex + cmd.indexCount; ++k) {
            uint32_t i = list.indices[k];
            if (i >= list.vertices.size()) continue;
            const UiVertex& u = list.vertices[i];
            v.push_back({glm::vec3(u.pos, 0.f), u.uv, u.color});
        }
        GLuint tex = texFor(cmd.texture == UiTextureId::Font ? list.font : list.sprites);
        I.DrawSprites(v, tex, false, false, false);
    }
    I.viewProj = saved;
}

void Renderer::Present() { Present(0, 0, impl_->winW, impl_->winH); }

void Renderer::Present(int x, int y, int fullW, int fullH) {
    Impl& I = *impl_;
    if (!I.ready) return;
    if (I.toWindow) {
#ifndef __EMSCRIPTEN__
        // One frame in flight: the rasteriser finishes the last frame while this one was
        // built; without a wait an off-screen window lets frames pile up in the driver.
        // (A browser paces frames itself, and WebGL allows no client wait.)
        if (I.lastFrame) {
            glClientWaitSync(I.lastFrame, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000ull);
            glDeleteSync(I.lastFrame);
        }
        I.lastFrame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
#endif
        glFlush();
        return;
    }
    if (!I.windowFbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.windowFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    if (x != 0 || y != 0 || fullW != I.winW || fullH != I.winH) {
        // The bars of a letterboxed window.
        glViewport(0, 0, fullW, fullH);
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBlitFramebuffer(0, 0, I.winW, I.winH, x, y, x + I.winW, y + I.winH, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> Renderer::ReadPixels(int& width, int& height) {
    Impl& I = *impl_;
    width = I.winW;
    height = I.winH;
    std::vector<uint8_t> px;
    if (!I.ready || (!I.windowFbo && !I.toWindow) || width <= 0 || height <= 0) {
        width = height = 0;
        return px;
    }
    px.resize(size_t(width) * size_t(height) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.Target());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL rows start at the bottom.
    size_t row = size_t(width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = &px[size_t(y) * row];
        uint8_t* b = &px[size_t(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto px = ReadPixels(w, h);
    return PngFile::Write(path, w, h, px);
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace prowl
