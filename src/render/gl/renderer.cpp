#include "render/gl/renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/log.hpp"
#include "engine/transform.hpp"
#include "engine/ui_draw_data.hpp"
#include "render/camera.hpp"
#include "render/gl/frame_targets.hpp"
#include "render/gl/png_file.hpp"
#include "render/gl/scene_pass.hpp"
#include "render/gl/sky_pass.hpp"
#include "render/gl/sprite_pass.hpp"
#include "render/gl/world_sprites.hpp"
#include "render/graphics_quality.hpp"
#include "render/render_settings.hpp"
#include "render/sky.hpp"

namespace prowl {

struct Renderer::Impl {
    bool ready = false;
    ScenePass scene;
    SkyPass sky;
    SpritePass sprites;
    FrameTargets targets;
    int samples = 0;  // the most the multisampled frame may use
    RenderStats stats;
    uint64_t frames = 0;
    bool warnedNoCamera = false;
    QualityProfile quality{};
    FrameView frame;
    WorldSprites world;

    bool Init();
    void DrawScene(int w, int h);
    // False (the frame cleared) when the scene has no camera.
    bool SetupView(int w, int h);
    void DrawWorldSprites();
    void Sprites(const std::vector<SpriteVertex>& v, GLuint tex, bool alphaTex, bool additive, bool depthTest) {
        scene.Unbind();
        sprites.Draw(v, frame.viewProj, tex, alphaTex, additive, depthTest, stats);
    }
};

bool Renderer::Impl::Init() {
    if (!sky.Init() || !sprites.Init() || !scene.Init(sprites.white())) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(4, int(maxSamples));
    return true;
}

bool Renderer::Impl::SetupView(int w, int h) {
    Camera* cam = Camera::main();
    if (!cam) {
        if (!warnedNoCamera) Log::Warning("render", "no camera in the scene; drawing nothing");
        warnedNoCamera = true;
        glClearColor(0.08f, 0.09f, 0.1f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return false;
    }
    warnedNoCamera = false;
    float aspect = float(w) / float(std::max(h, 1));
    Transform* ct = cam->transform();
    frame.eye = {ct->Position(), ct->Right(), ct->Up(), ct->Forward(), quality.drawDistance};
    frame.view = cam->ViewMatrix();
    float farPlane = std::min(cam->farClipPlane, quality.drawDistance * 1.6f + 60.f);
    frame.proj = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClipPlane,
                                  std::max(farPlane, cam->nearClipPlane + 1.f));
    frame.viewProj = frame.proj * frame.view;
    Sky* s = Sky::main();
    glm::vec4 clear = s ? s->state().horizon : cam->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void Renderer::Impl::DrawScene(int w, int h) {
    stats = RenderStats{};
    quality = GraphicsQuality::Current();
    targets.Ensure(w, h, quality.renderScale, quality.multisample ? samples : 0);
    targets.BindScene();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    if (!SetupView(w, h)) return;
    Sky* s = Sky::main();
    scene.BeginFrame(frame, quality, RenderSettings::Current(), s, frames);
    scene.DrawOpaque(stats);
    scene.Unbind();
    sky.Draw(s, frame.view, frame.proj, quality.cloudDetail, stats);
    DrawWorldSprites();
    glDisable(GL_BLEND);
}

// Blob shadows on the ground, the transparent meshes, then particles, marks and texts.
void Renderer::Impl::DrawWorldSprites() {
    for (auto* v : {&world.shadows, &world.particles, &world.glow, &world.marks, &world.texts, &world.overlayMarks,
                    &world.overlayTexts})
        v->clear();
    CollectWorldSprites(frame.eye, sprites, world);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    Sprites(world.shadows, sprites.atlas(), false, false, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    scene.DrawTransparent(stats);
    Sprites(world.particles, sprites.atlas(), false, false, true);
    Sprites(world.glow, sprites.atlas(), false, true, true);
    Sprites(world.marks, sprites.atlas(), false, false, true);
    Sprites(world.texts, sprites.font(), true, false, true);
    Sprites(world.overlayMarks, sprites.atlas(), false, false, false);
    Sprites(world.overlayTexts, sprites.font(), true, false, false);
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
    if (++I.frames % 300 == 0) I.scene.Sweep();
    I.DrawScene(width, height);
    I.targets.ResolveScene();
}

void Renderer::DrawUi(const UiDrawList& list) {
    Impl& I = *impl_;
    const int w = I.targets.width(), h = I.targets.height();
    if (!I.ready || list.indices.empty() || list.vertices.empty() || w <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, I.targets.Target());
    glViewport(0, 0, w, h);
    glm::mat4 ortho = glm::ortho(0.f, float(w), float(h), 0.f, -1.f, 1.f);
    std::vector<SpriteVertex> v;
    for (const UiDrawCmd& cmd : list.cmds) {
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
        v.clear();
        v.reserve(cmd.indexCount);
        for (uint32_t k = cmd.firstIndex; k < cmd.firstIndex + cmd.indexCount; ++k) {
            uint32_t i = list.indices[k];
            if (i >= list.vertices.size()) continue;
            const UiVertex& u = list.vertices[i];
            v.push_back({glm::vec3(u.pos, 0.f), u.uv, u.color});
        }
        bool alphaOnly = false;
        GLuint tex = I.scene.gpu().UiTextureFor(cmd.texture == UiTextureId::Font ? list.font : list.sprites,
                                                I.sprites.white(), alphaOnly);
        I.scene.Unbind();
        I.sprites.Draw(v, ortho, tex, alphaOnly, false, false, I.stats);
    }
}

void Renderer::Present() { Present(0, 0, impl_->targets.width(), impl_->targets.height()); }

void Renderer::Present(int x, int y, int fullW, int fullH) {
    if (impl_->ready) impl_->targets.Present(x, y, fullW, fullH);
}

std::vector<uint8_t> Renderer::ReadPixels(int& width, int& height) {
    if (!impl_->ready) {
        width = height = 0;
        return {};
    }
    return impl_->targets.ReadPixels(width, height);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    auto px = ReadPixels(w, h);
    return PngFile::Write(path, w, h, px);
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace prowl
