/*
 * Drives a frame through its passes and keeps them off a lost GL context. Render sizes and clears
 * the targets, draws the opaque meshes, the sky, and the world sprites with the transparent meshes
 * among them, then resolves the scene. DrawUi, Present and ReadPixels work on that result, so
 * Render has to come first. World sprites and UI share one staging vector, and their batches are
 * ranges into it. Drawing, presenting and reading back are skipped while the context is lost or
 * until Render has remade the objects of an earlier one.
 */
#include "render/gl/renderer.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <iterator>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/engine.hpp"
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

namespace {
bool gContextLost = false;
int gContextEpoch = 0;  // one more at each restore
uint64_t gFramesDrawn = 0;
}  // namespace

struct Renderer::Impl {
    bool ready = false;
    // The context this object's GL names belong to. A mismatch with gContextEpoch means those
    // names are stale, even though the context itself works again.
    int epoch = gContextEpoch;
    ScenePass scene;
    SkyPass sky;
    SpritePass sprites;
    FrameTargets targets;
    int samples = 0;  // the most the multisampled frame may use
    RenderStats stats;
    uint64_t frames = 0;
    // Compared by address and not dereferenced, so it may outlive the scene it points to.
    const Scene* lastScene = nullptr;  // the active scene of the last frame
    bool warnedNoCamera = false;
    QualityProfile quality{};
    FrameView frame;
    WorldSprites world;
    std::vector<SpriteVertex> staged;  // the sprite vertices of a pass, uploaded at once

    bool Init();
    void DrawScene(int w, int h);
    // False (the frame cleared) when the scene has no camera.
    bool SetupView(int w, int h);
    void DrawWorldSprites();
    // Appends `v` to the staged vertices as a batch.
    SpriteBatch Batch(const std::vector<SpriteVertex>& v, GLuint tex, bool alphaTex, bool additive, bool depthTest) {
        // The start is taken before the insert: after 6 staged vertices, a batch of 12 gets first
        // 6 and count 12.
        SpriteBatch b{staged.size(), v.size(), tex, alphaTex, additive, depthTest};
        staged.insert(staged.end(), v.begin(), v.end());
        return b;
    }
    // Draws a range of the vertices already uploaded by SpritePass::Stage, so staging must come
    // first. The scene pass is unbound because the sprites use their own GL state.
    void Sprites(const SpriteBatch& b, const glm::mat4& viewProj) {
        if (b.count == 0) return;
        scene.Unbind();
        sprites.Draw(b, viewProj, stats);
    }
};

bool Renderer::Impl::Init() {
    // The order matters: the scene pass takes the white texture that the sprite pass makes in its
    // Init, and uses it for materials without a texture.
    if (!sky.Init() || !sprites.Init() || !scene.Init(sprites.white())) return false;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    samples = std::min(4, int(maxSamples));
    return true;
}

bool Renderer::Impl::SetupView(int w, int h) {
    Camera* cam = Camera::main();
    if (!cam) {
        // Logged once for each stretch without a camera; the flag is reset as soon as one is
        // found.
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
    // Pulls the far plane in to suit the draw distance, with room beyond it: a draw distance of
    // 200 gives at most 380, even for a camera set to 1000. The projection below keeps it at least
    // 1 past the near plane, so the depth range cannot collapse.
    float farPlane = std::min(cam->farClipPlane, quality.drawDistance * 1.6f + 60.f);
    frame.proj = glm::perspective(glm::radians(cam->fieldOfView), aspect, cam->nearClipPlane,
                                  std::max(farPlane, cam->nearClipPlane + 1.f));
    frame.viewProj = frame.proj * frame.view;
    Sky* s = Sky::main();
    // Clearing to the sky's horizon colour matches the sky colour that the lit shaders receive.
    glm::vec4 clear = s ? s->state().horizon : cam->backgroundColor;
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return true;
}

void Renderer::Impl::DrawScene(int w, int h) {
    stats = RenderStats{};
    quality = GraphicsQuality::Current();
    targets.Ensure(w, h, quality.renderScale, quality.multisample ? samples : 0);
    // Binding comes before SetupView because that function clears whatever buffer is bound. The
    // depth mask must be on by then as well, since glClear leaves depth untouched while depth
    // writes are off.
    targets.BindScene();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Without a camera the frame is just the clear colour, and the counts stay at zero.
    if (!SetupView(w, h)) return;
    Sky* s = Sky::main();
    scene.BeginFrame(frame, quality, RenderSettings::Current(), s, frames);
    scene.DrawOpaque(stats);
    scene.Unbind();
    // The sky comes after the opaque meshes, so pixels they already cover can be rejected by the
    // depth test, and before the blended passes, which need it behind them.
    sky.Draw(s, frame.view, frame.proj, quality.cloudDetail, stats);
    DrawWorldSprites();
    glDisable(GL_BLEND);
}

// Blob shadows on the ground, the transparent meshes, then particles, marks and texts.
void Renderer::Impl::DrawWorldSprites() {
    // Clearing keeps the vectors' capacity, so a steady scene need not allocate again each frame.
    for (auto* v : {&world.shadows, &world.particles, &world.glow, &world.marks, &world.texts, &world.overlayMarks,
                    &world.overlayTexts})
        v->clear();
    CollectWorldSprites(frame.eye, sprites, world);
    staged.clear();
    const GLuint atlas = sprites.atlas(), font = sprites.font();
    // Braced initialisers run left to right, so the ranges follow the order written here. The last
    // two batches have the depth test off and show through the scene.
    const SpriteBatch batches[] = {
        Batch(world.shadows, atlas, false, false, true),      Batch(world.particles, atlas, false, false, true),
        Batch(world.glow, atlas, false, true, true),          Batch(world.marks, atlas, false, false, true),
        Batch(world.texts, font, true, false, true),          Batch(world.overlayMarks, atlas, false, false, false),
        Batch(world.overlayTexts, font, true, false, false),
    };
    sprites.Stage(staged);
    // The negative offset pulls the shadows slightly towards the camera; lying on the ground, they
    // would otherwise flicker against it in the depth test.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.f, -2.f);
    Sprites(batches[0], frame.viewProj);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Transparent meshes go over the shadows but under the particles, marks and texts. The staged
    // vertices stay uploaded meanwhile, so the loop below only draws further ranges.
    scene.DrawTransparent(stats);
    for (size_t i = 1; i < std::size(batches); ++i) Sprites(batches[i], frame.viewProj);
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}
Renderer::~Renderer() = default;

bool Renderer::Init() {
    impl_->ready = impl_->Init();
    if (!impl_->ready) Log::Error("render", "the renderer could not start");
    return impl_->ready;
}

void Renderer::ContextLost() { gContextLost = true; }
void Renderer::ContextRestored() {
    gContextLost = false;
    // Nothing is rebuilt here: the new number makes each renderer notice on its next Render that
    // its objects are stale.
    ++gContextEpoch;
}
bool Renderer::contextLost() { return gContextLost; }
uint64_t Renderer::framesDrawn() { return gFramesDrawn; }

void Renderer::Render(int width, int height) {
    if (gContextLost) return;
    if (impl_->epoch != gContextEpoch) {
        // The old objects died with the old context; freeing them before anything new is
        // made means no old name can meet a new object.
        Log::Info("render", "the GL context came back; making the GL objects again");
        impl_.reset();
        impl_ = std::make_unique<Impl>();
        Init();
    }
    if (!impl_->ready || width <= 0 || height <= 0) return;
    Impl& I = *impl_;
    // A new scene frees the last one's GL copies before its own are made, so the two
    // never stand together at the memory's peak.
    const Scene* active = Engine::Get().ActiveScene();
    // The counter goes up before the frame is drawn, so the first frame is number 1. New
    // LitShaders programs hold frame 0, and therefore cannot pass for already having this frame's
    // uniforms.
    if (++I.frames % 300 == 0 || active != I.lastScene) I.scene.Sweep();
    I.lastScene = active;
    I.DrawScene(width, height);
    I.targets.ResolveScene();
    ++gFramesDrawn;
}

void Renderer::DrawUi(const UiDrawList& list) {
    Impl& I = *impl_;
    const int w = I.targets.width(), h = I.targets.height();
    // The epoch test covers the time between a restore and the next Render, when the context is
    // back but the objects are not. A width of 0 means that no frame has been sized yet.
    if (gContextLost || I.epoch != gContextEpoch || !I.ready || list.indices.empty() || list.vertices.empty() || w <= 0) return;
    glBindFramebuffer(GL_FRAMEBUFFER, I.targets.Target());
    glViewport(0, 0, w, h);
    // Top is 0 and bottom is h, so y runs down the window as it does in the UI's vertices.
    glm::mat4 ortho = glm::ortho(0.f, float(w), float(h), 0.f, -1.f, 1.f);
    I.staged.clear();
    std::vector<SpriteBatch> batches;
    batches.reserve(list.cmds.size());
    for (const UiDrawCmd& cmd : list.cmds) {
        // A command whose range runs past the index list is dropped whole.
        if (cmd.indexCount == 0 || size_t(cmd.firstIndex) + cmd.indexCount > list.indices.size()) continue;
        const size_t first = I.staged.size();
        // Indices are expanded into plain vertices because the sprite pass draws ranges of
        // vertices: a quad of 4 vertices and 6 indices becomes 6 staged vertices.
        for (uint32_t k = cmd.firstIndex; k < cmd.firstIndex + cmd.indexCount; ++k) {
            uint32_t i = list.indices[k];
            if (i >= list.vertices.size()) continue;
            const UiVertex& u = list.vertices[i];
            I.staged.push_back({glm::vec3(u.pos, 0.f), u.uv, u.color});
        }
        bool alphaOnly = false;
        GLuint tex = I.scene.gpu().UiTextureFor(cmd.texture == UiTextureId::Font ? list.font : list.sprites,
                                                I.sprites.white(), alphaOnly);
        batches.push_back({first, I.staged.size() - first, tex, alphaOnly, false, false});
    }
    // Uploaded once after the loop, when the batches are complete; drawing follows command order,
    // so later commands cover earlier ones.
    I.sprites.Stage(I.staged);
    for (const SpriteBatch& b : batches) I.Sprites(b, ortho);
}

void Renderer::Present() { Present(0, 0, impl_->targets.width(), impl_->targets.height()); }

void Renderer::Present(int x, int y, int fullW, int fullH) {
    if (impl_->ready && !gContextLost && impl_->epoch == gContextEpoch) impl_->targets.Present(x, y, fullW, fullH);
}

std::vector<uint8_t> Renderer::ReadPixels(int& width, int& height) {
    // An empty 0 x 0 result tells the caller that there is no frame to read.
    if (!impl_->ready || gContextLost || impl_->epoch != gContextEpoch) {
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
