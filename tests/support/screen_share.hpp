#pragma once
// How much of a camera's picture an object covers: its meshes (rigid skin parts
// included) projected and filled into a coarse grid, so no GL is needed. A camera
// within a hand's breadth of a vertex counts as the whole picture (a camera in the
// body); triangles wholly behind the near plane are left out, and corners of the rest
// behind it are pulled onto it (a little more cover, never less).
#include <algorithm>

#include <glm/glm.hpp>

#include "engine/game_object.hpp"
#include "render/camera.hpp"
#include "render/mesh.hpp"
#include "render/skinned_mesh_renderer.hpp"

namespace prowl::test {

class ScreenShare {
public:
    static constexpr int kW = 320, kH = 180;

    // Share 0..1 of the picture that the drawn meshes at or under `root` cover.
    static float Of(const Camera& cam, GameObject* root, float aspect = 16.f / 9.f) {
        ScreenShare s(cam, aspect);
        return s.Fill(root) ? s.Covered() : 1.f;
    }

private:
    ScreenShare(const Camera& cam, float aspect)
        : vp_(cam.ProjectionMatrix(aspect) * cam.ViewMatrix()), view_(cam.ViewMatrix()), near_(cam.nearClipPlane) {}

    bool Fill(GameObject* root) {
        for (MeshRenderer* r : root->GetComponentsInChildren<MeshRenderer>()) {
            if (!r->enabled() || !r->gameObject()->activeInHierarchy()) continue;
            if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(r)) {
                for (const SkinPart& p : sk->parts)
                    if (p.mesh && p.bone && !Mesh(*p.mesh, p.bone->LocalToWorldMatrix())) return false;
            } else if (r->mesh && !Mesh(*r->mesh, r->transform()->LocalToWorldMatrix())) {
                return false;
            }
        }
        return true;
    }

    bool Mesh(const prowl::Mesh& m, const glm::mat4& world) {
        std::vector<glm::vec2> px(m.vertices.size());
        std::vector<bool> behind(m.vertices.size());
        const glm::mat4 proj = vp_ * glm::inverse(view_);
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            glm::vec4 v = view_ * (world * glm::vec4(m.vertices[i].position, 1.f));
            if (glm::length(glm::vec3(v)) < 0.1f) return false;
            behind[i] = -v.z < near_;
            if (behind[i]) v.z = -near_;
            const glm::vec4 c = proj * v;
            px[i] = {(c.x / c.w * 0.5f + 0.5f) * kW, (c.y / c.w * 0.5f + 0.5f) * kH};
        }
        for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
            const uint32_t a = m.indices[t], b = m.indices[t + 1], c = m.indices[t + 2];
            if (behind[a] && behind[b] && behind[c]) continue;
            Triangle(px[a], px[b], px[c]);
        }
        return true;
    }

    void Triangle(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
        auto edge = [](glm::vec2 p, glm::vec2 q, glm::vec2 r) { return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x); };
        const float area = edge(a, b, c);
        if (std::abs(area) < 1e-6f) return;
        const int x0 = std::max(0, int(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(kW - 1, int(std::ceil(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, int(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(kH - 1, int(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 p(float(x) + 0.5f, float(y) + 0.5f);
                const float e0 = edge(b, c, p) / area, e1 = edge(c, a, p) / area, e2 = edge(a, b, p) / area;
                if (e0 >= 0.f && e1 >= 0.f && e2 >= 0.f) cells_[size_t(y) * kW + size_t(x)] = true;
            }
    }

    float Covered() const { return float(std::count(cells_.begin(), cells_.end(), true)) / float(kW * kH); }

    glm::mat4 vp_, view_;
    float near_;
    std::vector<bool> cells_ = std::vector<bool>(size_t(kW) * kH, false);
};

}  // namespace prowl::test
