/*
 * Draws the scene's meshes, skinned models and instanced batches with the lit shader variants.
 * BeginFrame stores the view and shared light and fog values; DrawOpaque then culls, draws what is
 * solid and leaves transparent meshes in a list for DrawTransparent, which runs later in the same
 * frame. Draws go through BindMaterial, which picks a program and lets UseLit upload the shared
 * values once per program and frame. The current program and material are remembered to skip
 * repeated uploads, and must be forgotten whenever another pass may have bound its own.
 */
#include "render/gl/scene_pass.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "render/gl/renderer.hpp"
#include "render/instanced_mesh_renderer.hpp"
#include "render/light.hpp"
#include "render/mesh.hpp"
#include "render/render_settings.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/sky.hpp"

namespace prowl {

bool ScenePass::Init(GLuint whiteTexture) {
    white_ = whiteTexture;
    // Variant 0, lit with no extra features, serves as a test that the shader builds at all; other
    // variants compile when a draw first needs them.
    return lit_.Get(0) != nullptr;
}

void ScenePass::BeginFrame(const FrameView& view, const QualityProfile& quality, const RenderSettings& rs,
                           const Sky* sky, uint64_t frame) {
    view_ = view;
    quality_ = quality;
    frame_ = frame;
    Light* light = Light::main();
    float fogEnd = quality.drawDistance;
    // The shader gets the direction towards the light, hence the minus. Without a light the colour
    // is black, and the fixed direction merely keeps the vector valid.
    shared_.lightDir = light ? -light->transform()->Forward() : glm::normalize(glm::vec3(0.3f, 0.8f, 0.2f));
    shared_.lightColor = light ? glm::vec3(light->color) * light->intensity : glm::vec3(0.f);
    shared_.ambSky = glm::vec3(rs.ambientSky);
    shared_.ambGround = glm::vec3(rs.ambientGround);
    // Fog ends at the draw distance, so meshes fade before they are culled. The start is held to
    // 60% of that: with a distance of 100, a start of 80 becomes 60, which leaves a gradual ramp.
    shared_.fog = glm::vec2(std::min(rs.fogStart, fogEnd * 0.6f), fogEnd);
    shared_.fogDensity = rs.fog ? std::clamp(rs.fogDensity, 0.f, 1.f) : 0.f;
    // With no density, BindMaterial asks for variants without the fog code.
    fog_ = shared_.fogDensity > 0.f;
    shared_.fogColor = glm::vec3(rs.fogColor);
    shared_.skyColor = glm::vec3(sky ? sky->state().horizon : rs.fogColor);
    // Wrapped while still a double, because a large time in a float loses the small steps
    // animation needs: 10025.5 becomes 25.5.
    shared_.time = float(std::fmod(Time::time, 10000.0));
    shared_.clearTo = rs.clearView.w > 0.f ? rs.clearView : glm::vec4(0.f);
    // The sprite and UI draws of the last frame used other programs, so what was remembered no
    // longer describes the GL state.
    cur_ = nullptr;
    boundMaterial_ = nullptr;
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A negative determinant means the view mirrors the picture, which reverses the winding of its
    // triangles.
    viewMirrors_ = glm::determinant(glm::mat3(view.view)) < 0.f;
    FrontFace(false);
}

void ScenePass::DrawOpaque(RenderStats& stats) {
    Frustum frustum(view_.viewProj);
    // Plain meshes and skinned models have no instance buffers, so they read these constants;
    // other values left there would move or tint them.
    NoInstanceAttributes();
    // Opaque meshes near to far after the models and batches, so the big terrain pieces
    // lose most of their hidden pixels to the depth test.
    GatherMeshes(frustum, stats);
    DrawBatches(frustum, stats);
    std::sort(opaque_.begin(), opaque_.end(), [](const Pending& a, const Pending& b) { return a.dist < b.dist; });
    for (const Pending& p : opaque_) DrawMesh(p, stats);
    opaque_.clear();
    glBindVertexArray(0);
    NoInstanceAttributes();
}

// Draws the skinned models as it meets them; sorts the meshes it keeps into opaque_ and transparent_.
void ScenePass::GatherMeshes(const Frustum& frustum, RenderStats& stats) {
    const float far = quality_.drawDistance;
    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* r : MeshRenderer::All()) {
        if (!IsDrawable(r)) continue;
        if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            DrawSkin(*sk, frustum, stats);
            continue;
        }
        if (!r->mesh) continue;
        glm::mat4 world = r->transform()->LocalToWorldMatrix();
        glm::vec3 c = glm::vec3(world * glm::vec4(r->mesh->Center(), 1.f));
        float rad = r->mesh->Radius() * MaxScale(world);
        float dist = glm::length(c - view_.eye.pos);
        // Tests the near edge of the bounding sphere, not its centre: with a limit of 100, a mesh
        // 110 away with radius 15 is kept, since its edge is at 95.
        if (dist - rad > far || !frustum.Sphere(c, rad)) continue;
        MaterialPtr mat = r->material();
        // The list holds the mesh by its shared pointer but the material by a raw one, so
        // materials must stay alive until both lists are drawn. A mesh without a material counts
        // as opaque and gets the fallback in BindMaterial.
        if (mat && mat->blend == BlendMode::Transparent) transparent_.push_back({r->mesh, world, mat.get(), dist});
        else opaque_.push_back({r->mesh, world, mat.get(), dist});
    }
}

void ScenePass::DrawBatches(const Frustum& frustum, RenderStats& stats) {
    const float far = quality_.drawDistance;
    for (InstancedMeshRenderer* r : InstancedMeshRenderer::All()) {
        if (!IsDrawable(r) || !r->mesh || r->instances.empty()) continue;
        glm::mat4 world = r->transform()->LocalToWorldMatrix();
        glm::vec3 c = glm::vec3(world * glm::vec4(r->boundsCenter(), 1.f));
        float rad = r->boundsRadius() * MaxScale(world);
        // A batch may shorten the draw distance but not extend it; 0 means no limit of its own.
        float limit = r->maxDistance > 0.f ? std::min(r->maxDistance, far) : far;
        // Negative when the camera is inside the batch's sphere, which then passes the distance
        // test and keeps the full mesh.
        float nearest = glm::length(c - view_.eye.pos) - rad;
        if (nearest > limit || !frustum.Sphere(c, rad)) continue;
        size_t n = r->VisibleCount(quality_.vegetationDensity);
        if (n == 0) continue;
        bool coarse = r->farMesh && nearest > quality_.lodDistance;
        const MeshPtr& mesh = coarse ? r->farMesh : r->mesh;
        GpuMesh* gm = gpu_.MeshFor(mesh);
        if (!gm) continue;
        GpuInstances* gi = gpu_.InstancesFor(*r, mesh.get(), *gm, coarse);
        // Batches are the draws that ask for the clear-view variant, and only while the frame has
        // a clear-view target.
        if (!BindMaterial(r->material.get(), false, shared_.clearTo.w > 0.f)) continue;
        SetModel(world);
        glBindVertexArray(gi->vao);
        // The density setting may draw fewer instances than the buffer holds, and the minimum
        // keeps the draw from reading past its end.
        glDrawElementsInstanced(GL_TRIANGLES, gm->count, GL_UNSIGNED_INT, nullptr, GLsizei(std::min(n, gi->count)));
        stats.drawCalls++;
        stats.instances += int(n);
        stats.triangles += long(gm->count / 3) * long(n);
    }
}

void ScenePass::DrawSkin(const SkinnedMeshRenderer& r, const Frustum& frustum, RenderStats& stats) {
    glm::mat4 world = r.transform()->LocalToWorldMatrix();
    // Fetched before culling, because the radius used for the tests comes from the merged model.
    GpuSkin* g = skins_.For(r);
    if (!g || g->slots().empty()) return;
    glm::vec3 c(world[3]);
    float rad = g->radius * MaxScale(world);
    float dist = glm::length(c - view_.eye.pos);
    // Too far, out of view, or only a few pixels tall.
    if (dist - rad > quality_.drawDistance || !frustum.Sphere(c, rad) || rad < dist * 0.008f) return;
    // Vertices are bone-local, so these matrices take them straight to world space and the model
    // matrix is not set. That is also why the winding is reset by hand: SetModel does not run
    // here, and an earlier mirrored mesh could have left it reversed.
    glm::mat4 bones[GpuSkin::kMaxBones];
    for (size_t i = 0; i < g->bones.size(); ++i) bones[i] = g->bones[i]->LocalToWorldMatrix();
    FrontFace(false);
    // Models switch to their big parts at half the distance at which batches change mesh. A slot
    // with no big parts has a farCount of 0 and is skipped.
    bool coarse = dist > quality_.lodDistance * 0.5f;
    for (const GpuSkinSlot& sl : g->slots()) {
        GLsizei count = coarse ? sl.farCount : sl.count;
        if (count == 0) continue;
        MaterialPtr mat = r.SlotOrFirst(sl.slot);
        if (!BindMaterial(mat.get(), true)) continue;
        glUniformMatrix4fv(cur_->loc[lit::uBones], GLsizei(g->bones.size()), GL_FALSE, glm::value_ptr(bones[0]));
        glBindVertexArray(sl.buffers.vao);
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
        stats.drawCalls++;
        stats.triangles += count / 3;
    }
}

void ScenePass::DrawTransparent(RenderStats& stats) {
    if (transparent_.empty()) return;
    // Far to near, since blending needs what lies behind to be drawn already.
    std::sort(transparent_.begin(), transparent_.end(), [](const Pending& a, const Pending& b) { return a.dist > b.dist; });
    cur_ = nullptr;
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 + 0.5
    // x 1 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is still tested but not written, so a transparent surface does not hide blended things
    // drawn after it.
    glDepthMask(GL_FALSE);
    for (const Pending& p : transparent_) DrawMesh(p, stats);
    transparent_.clear();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void ScenePass::DrawMesh(const Pending& p, RenderStats& stats) {
    GpuMesh* g = gpu_.MeshFor(p.mesh);
    // The material must be bound before SetModel, which writes to the current program; if no
    // program builds, the mesh is skipped.
    if (!g || !BindMaterial(p.m)) return;
    SetModel(p.model);
    glBindVertexArray(g->buffers.vao);
    glDrawElements(GL_TRIANGLES, g->count, GL_UNSIGNED_INT, nullptr);
    stats.drawCalls++;
    stats.triangles += g->count / 3;
}

void ScenePass::UseLit(LitShaders::Program* p) {
    if (p == cur_) return;
    cur_ = p;
    // Material uniforms belong to a program, so the new one must receive them even when the
    // material is the same.
    boundMaterial_ = nullptr;
    glUseProgram(p->id);
    // Uniform values stay with their program across switches, so one upload per frame is enough. A
    // uniform that a variant lacks has location -1, which GL ignores.
    if (p->frame == frame_) return;
    p->frame = frame_;
    const GLint* L = p->loc;
    glUniformMatrix4fv(L[lit::uViewProj], 1, GL_FALSE, glm::value_ptr(view_.viewProj));
    glUniform3fv(L[lit::uCamPos], 1, glm::value_ptr(view_.eye.pos));
    glUniform3fv(L[lit::uLightDir], 1, glm::value_ptr(shared_.lightDir));
    glUniform3fv(L[lit::uLightColor], 1, glm::value_ptr(shared_.lightColor));
    glUniform3fv(L[lit::uAmbSky], 1, glm::value_ptr(shared_.ambSky));
    glUniform3fv(L[lit::uAmbGround], 1, glm::value_ptr(shared_.ambGround));
    glUniform2fv(L[lit::uFog], 1, glm::value_ptr(shared_.fog));
    glUniform1f(L[lit::uFogDensity], shared_.fogDensity);
    glUniform3fv(L[lit::uFogColor], 1, glm::value_ptr(shared_.fogColor));
    glUniform3fv(L[lit::uSkyColor], 1, glm::value_ptr(shared_.skyColor));
    glUniform1f(L[lit::uTime], shared_.time);
    glUniform1i(L[lit::uTex], 0);
    glUniform4fv(L[lit::uClearTo], 1, glm::value_ptr(shared_.clearTo));
}

bool ScenePass::BindMaterial(const Material* m, bool skinned, bool clearView) {
    static const Material fallback;
    if (!m) m = &fallback;
    GLuint tex = gpu_.TextureFor(m->texture);
    uint32_t variant = lit::VariantFor(*m, skinned, tex != 0, fog_);
    // Unlit variants ignore this bit in Defines, so setting it there would compile the same
    // program twice.
    if (clearView && !(variant & lit::kUnlit)) variant |= lit::kClearView;
    LitShaders::Program* p = lit_.Get(variant);
    if (!p) return false;
    UseLit(p);
    // Reached with the same program and material, so the uniforms and texture from the last call
    // are still in place.
    if (m == boundMaterial_) return true;
    boundMaterial_ = m;
    const GLint* L = p->loc;
    glUniform4fv(L[lit::uColor], 1, glm::value_ptr(m->color));
    glUniform4fv(L[lit::uSecond], 1, glm::value_ptr(m->secondColor));
    glUniform4fv(L[lit::uPatternColor], 1, glm::value_ptr(m->patternColor));
    glUniform1f(L[lit::uPatternScale], m->patternScale);
    glUniform1f(L[lit::uPatternAmount], m->patternAmount);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex ? tex : white_);
    glUniform1f(L[lit::uTexScale], m->textureScale);
    // The emission's alpha acts as its strength: a red of 0.8 with alpha 0.5 is sent as 0.4.
    glUniform3fv(L[lit::uEmission], 1, glm::value_ptr(glm::vec3(m->emission) * m->emission.a));
    glUniform1f(L[lit::uGloss], m->gloss);
    glUniform1f(L[lit::uWind], m->wind);
    return true;
}

void ScenePass::SetModel(const glm::mat4& model) {
    glUniformMatrix4fv(cur_->loc[lit::uModel], 1, GL_FALSE, glm::value_ptr(model));
    // A mirrored scale such as (-1, 1, 1) has determinant -1 and reverses the winding; without the
    // switch, culling would remove the visible faces.
    FrontFace(glm::determinant(glm::mat3(model)) < 0.f);
}

void ScenePass::Sweep() {
    gpu_.Sweep();
    skins_.Sweep();
}

}  // namespace prowl
