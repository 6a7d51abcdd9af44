#pragma once
// ScenePass: the lit 3D world of a frame. Skinned models, instanced batches and meshes,
// culled by view and distance, the opaque ones near to far, the transparent ones far to
// near after the sky. Picks each draw's lit shader variant and keeps the GL copies of
// what it draws. Needs a current GL ES 3 context.
#include <vector>

#include "render/gl/frustum.hpp"
#include "render/gl/gpu_cache.hpp"
#include "render/gl/gpu_skin.hpp"
#include "render/gl/lit_shader.hpp"
#include "render/gl/world_sprites.hpp"
#include "render/graphics_quality.hpp"

namespace prowl {

class Material;
class RenderSettings;
class Sky;
class SkinnedMeshRenderer;
struct RenderStats;

// The camera of a frame.
struct FrameView {
    glm::mat4 view{1.f}, proj{1.f}, viewProj{1.f};
    SpriteView eye;  // position, axes and draw distance
};

class ScenePass {
public:
    // The plainest lit variant must build; the others are compiled on first use.
    bool Init(GLuint whiteTexture);
    // The uniforms every lit draw of frame number `frame` shares.
    void BeginFrame(const FrameView& view, const QualityProfile& quality, const RenderSettings& rs, const Sky* sky,
                    uint64_t frame);
    // Skinned models, batches and opaque meshes; keeps the transparent ones for later.
    void DrawOpaque(RenderStats& stats);
    // The transparent meshes kept by DrawOpaque, far to near, blended.
    void DrawTransparent(RenderStats& stats);
    // Another pass used its own program: the next lit draw binds its own again.
    void Unbind() { cur_ = nullptr; }
    GpuCache& gpu() { return gpu_; }
    void Sweep();

private:
    struct Pending {
        MeshPtr mesh;
        glm::mat4 model;
        const Material* m;
        float dist;
    };
    struct FrameUniforms {
        glm::vec3 lightDir{0.f}, lightColor{0.f}, ambSky{0.f}, ambGround{0.f}, fogColor{0.f}, skyColor{0.f};
        glm::vec2 fog{0.f};
        float fogDensity = 0.f, time = 0.f;
        glm::vec4 clearTo{0.f};  // RenderSettings::clearView
    };

    void GatherMeshes(const Frustum& frustum, RenderStats& stats);
    void DrawBatches(const Frustum& frustum, RenderStats& stats);
    void DrawSkin(const SkinnedMeshRenderer& r, const Frustum& frustum, RenderStats& stats);
    void DrawMesh(const Pending& p, RenderStats& stats);
    // Picks the lit variant for `m` and sets its uniforms; false if none builds.
    // `clearView`: the variant that dithers out between the camera and its target.
    bool BindMaterial(const Material* m, bool skinned = false, bool clearView = false);
    void UseLit(LitShaders::Program* p);
    void SetModel(const glm::mat4& model);
    // Our world is left-handed (the view flips z), so a front face, (b - a) x (c - a)
    // towards the eye, turns clockwise on screen; a mirroring model turns it back.
    void FrontFace(bool modelMirrors) const { glFrontFace(viewMirrors_ != modelMirrors ? GL_CW : GL_CCW); }

    LitShaders lit_;
    LitShaders::Program* cur_ = nullptr;  // the lit variant in use
    const Material* boundMaterial_ = nullptr;
    GpuCache gpu_;
    SkinCache skins_;
    GLuint white_ = 0;

    FrameView view_;
    QualityProfile quality_{};
    FrameUniforms shared_;
    uint64_t frame_ = 0;
    bool fog_ = false, viewMirrors_ = true;
    std::vector<Pending> opaque_, transparent_;
};

}  // namespace prowl
