#include "render/wader.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "render/mesh_builder.hpp"
#include "render/mesh_renderer.hpp"
#include "render/pose_controller.hpp"
#include "render/terrain.hpp"
#include "render/water_body.hpp"

namespace prowl {
namespace {

// A flat elliptical band from `inner` to 1 of the radii, on y = 0.
MeshPtr Band(float inner, const char* name) {
    MeshBuilder b;
    constexpr int kSectors = 20;
    for (int s = 0; s < kSectors; ++s) {
        float a0 = glm::two_pi<float>() * float(s) / kSectors, a1 = glm::two_pi<float>() * float(s + 1) / kSectors;
        glm::vec3 o0(std::cos(a0), 0.f, std::sin(a0)), o1(std::cos(a1), 0.f, std::sin(a1));
        b.Quad(o0 * inner, o1 * inner, o1, o0);
    }
    auto m = b.Build(name);
    for (Vertex& v : m->vertices) v.normal = glm::vec3(0.f, 1.f, 0.f);
    return m;
}

GameObject* Surface(GameObject* parent, const char* name, MeshPtr mesh, MaterialPtr mat) {
    GameObject* g = parent->scene()->CreateObject(name, parent->transform());
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(mat));
    return g;
}

}  // namespace

void Wader::MakeRing() {
    auto foam = Material::Make("foam", Color(0.93f, 0.97f, 1.f, 0.7f));
    foam->blend = BlendMode::Transparent;
    foam->secondColor = foam->color;
    rippleMat_ = Material::Make("ripple", Color(0.9f, 0.96f, 1.f, 0.4f));
    rippleMat_->blend = BlendMode::Transparent;
    rippleMat_->secondColor = rippleMat_->color;
    ring_ = Surface(gameObject(), "Waterline", Band(0.72f, "waterline"), foam);
    ripple_ = Surface(ring_, "Ripple", Band(0.9f, "ripple"), rippleMat_);
}

void Wader::LateUpdate() {
    Transform* t = transform();
    // The feet: the model's origin, which whatever moves the animal keeps on the ground.
    const glm::vec3 feet = t->Position();
    float surface = 0.f;
    const bool wet = WaterBody::SurfaceAt(feet.x, feet.z, surface);
    Terrain* ground = wet ? Terrain::Under(feet.x, feet.z) : nullptr;
    // The physics keeps the feet on the pond's floor; measure from the lower of the two.
    float bottom = ground ? std::min(feet.y, ground->HeightAt(feet.x, feet.z) + 0.1f) : feet.y;
    depth_ = wet ? std::max(0.f, surface - bottom) : 0.f;
    auto* pose = GetComponent<PoseController>();
    if (depth_ < 0.04f) {
        depth_ = 0.f;
        lift_ = 0.f;
        if (pose) pose->lift = 0.f;
        if (ring_) ring_->SetActive(false);
        return;
    }
    // Deeper than most of the legs: float, the back a little above the water.
    lift_ = std::max(0.f, depth_ - legLength * 0.9f);
    if (pose) pose->lift = lift_;
    if (!ring_) MakeRing();
    ring_->SetActive(true);
    // The ring sits on the surface (local to the model, which is upright).
    float local = surface + 0.015f - feet.y;
    // The body is widest at the waterline half way up the legs; narrower at the feet.
    float reach = std::clamp(depth_ / std::max(0.1f, legLength), 0.35f, 1.f);
    ring_->transform()->localPosition = glm::vec3(0.f, local, -bodyLength * 0.08f);
    ring_->transform()->localScale = glm::vec3(bodyWidth * (1.1f + 0.6f * reach), 1.f, bodyLength * 0.62f);
    // A ripple spreads from the body and fades, over and over.
    time_ += Time::deltaTime;
    float u = std::fmod(time_ / 1.3f, 1.f);
    ripple_->transform()->localScale = glm::vec3(1.05f + 0.9f * u, 1.f, 1.05f + 0.5f * u);
    rippleMat_->color.a = 0.45f * (1.f - u);
}

}  // namespace prowl
