/*
 * Reduces meshes to stacks of round slabs, indexes their placed instances in a grid over the
 * ground, and answers sphere queries against them. A profile has to be stored before its
 * instances, since Add ignores an index that no profile has. Both queries take one path: Near
 * gathers candidate ids from the cells under the query's box, then Enter works out where the ray
 * meets each one, a negative result meaning a start inside. Near writes seen_ and stamp_ although
 * it is const, so queries on one object must not run at the same time.
 */
#include "packages/follow_camera/camera_obstacles.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "render/instanced_mesh_renderer.hpp"
#include "render/mesh.hpp"

namespace prowl {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// The part of the triangle with heights lo..hi; its farthest point from the axis is a corner.
float ReachInSlab(const glm::vec3 tri[3], float lo, float hi) {
    // Clipping a convex polygon at a level adds at most one corner, so three corners become at
    // most five.
    glm::vec3 poly[9], next[9];
    int n = 3;
    for (int i = 0; i < 3; ++i) poly[i] = tri[i];
    auto clip = [&](float level, bool keepAbove) {
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const glm::vec3& a = poly[i];
            const glm::vec3& b = poly[(i + 1) % n];
            bool ina = keepAbove ? a.y >= level : a.y <= level;
            bool inb = keepAbove ? b.y >= level : b.y <= level;
            if (ina) next[m++] = a;
            // The ends lie on different sides of the level here, so a.y and b.y differ and the
            // divisor is not zero.
            if (ina != inb) next[m++] = a + (b - a) * ((level - a.y) / (b.y - a.y));
        }
        n = m;
        std::copy(next, next + m, poly);
    };
    clip(lo, true);
    if (n) clip(hi, false);
    float r = 0.f;
    for (int i = 0; i < n; ++i) r = std::max(r, std::sqrt(poly[i].x * poly[i].x + poly[i].z * poly[i].z));
    return r;
}

// Parameter range along the ray where its horizontal distance to the axis is <= r.
bool InCircle(glm::vec2 o, glm::vec2 d, float r, float& t0, float& t1) {
    // d is the flat part of a 3D direction and is left unnormalised, so t stays a distance along
    // the full ray and can be compared with InSlab's. From (-5, 0) along (1, 0) with r = 2: a = 1,
    // b = -5, c = 21, disc = 4, giving the range 3..7.
    float a = glm::dot(d, d), c = glm::dot(o, o) - r * r;
    // A vertical ray keeps its distance to the axis, so it is within the circle everywhere or
    // nowhere.
    if (a < 1e-12f) {
        if (c > 0.f) return false;
        t0 = -kInf;
        t1 = kInf;
        return true;
    }
    float b = glm::dot(o, d);
    float disc = b * b - a * c;
    if (disc < 0.f) return false;
    float s = std::sqrt(disc);
    t0 = (-b - s) / a;
    t1 = (-b + s) / a;
    return true;
}

// Parameter range along the ray where its height is within lo..hi.
bool InSlab(float oy, float dy, float lo, float hi, float& t0, float& t1) {
    if (std::abs(dy) < 1e-9f) {
        if (oy < lo || oy > hi) return false;
        t0 = -kInf;
        t1 = kInf;
        return true;
    }
    t0 = (lo - oy) / dy;
    t1 = (hi - oy) / dy;
    if (t0 > t1) std::swap(t0, t1);
    return true;
}

}  // namespace

CameraObstacles::Profile CameraObstacles::ProfileOf(const Mesh& mesh, float step) {
    Profile p;
    p.step = step > 0.f ? step : 0.25f;
    if (mesh.vertices.empty()) return p;
    float lo = kInf, hi = -kInf;
    for (const Vertex& v : mesh.vertices) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    p.bottom = lo;
    // A flat mesh still gets one slab.
    p.radius.assign(size_t(std::max(1, int(std::ceil((hi - lo) / p.step)))), 0.f);
    const auto& idx = mesh.indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        if (idx[i] >= mesh.vertices.size() || idx[i + 1] >= mesh.vertices.size() || idx[i + 2] >= mesh.vertices.size())
            continue;
        glm::vec3 tri[3] = {mesh.vertices[idx[i]].position, mesh.vertices[idx[i + 1]].position,
                            mesh.vertices[idx[i + 2]].position};
        float y0 = std::min({tri[0].y, tri[1].y, tri[2].y}), y1 = std::max({tri[0].y, tri[1].y, tri[2].y});
        // A vertex at the very top of a mesh 1 high with step 0.25 computes slab 4 where the last
        // is 3; the clamp puts it there.
        int s0 = std::clamp(int((y0 - lo) / p.step), 0, int(p.radius.size()) - 1);
        int s1 = std::clamp(int((y1 - lo) / p.step), 0, int(p.radius.size()) - 1);
        for (int s = s0; s <= s1; ++s) {
            float r = ReachInSlab(tri, lo + float(s) * p.step, lo + float(s + 1) * p.step);
            p.radius[size_t(s)] = std::max(p.radius[size_t(s)], r);
        }
    }
    for (float r : p.radius) p.maxRadius = std::max(p.maxRadius, r);
    return p;
}

int CameraObstacles::AddProfile(Profile p) {
    profiles_.push_back(std::move(p));
    return int(profiles_.size()) - 1;
}

int CameraObstacles::Cell(float v) const { return int(std::floor(v / kCell)); }

void CameraObstacles::Add(int profile, const glm::mat4& m) {
    if (profile < 0 || size_t(profile) >= profiles_.size()) return;
    float scale = MaxScale(m);
    glm::vec3 base(m[3]);
    // Written as !(scale > 0) so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.f) || !std::isfinite(scale) || !std::isfinite(base.x + base.y + base.z)) return;
    const Profile& p = profiles_[size_t(profile)];
    auto id = uint32_t(items_.size());
    items_.push_back({base, scale, profile});
    // seen_ runs parallel to items_. Near never uses 0 as a stamp, so a new item counts as
    // unvisited.
    seen_.push_back(0);
    float r = p.maxRadius * scale;
    // The item goes into every cell its bounding square touches, so a query need only walk its own
    // cells: x = 7 with r = 2 spans 5..9 and lands in cells 0 and 1.
    for (int x = Cell(base.x - r); x <= Cell(base.x + r); ++x)
        for (int z = Cell(base.z - r); z <= Cell(base.z + r); ++z) grid_[Key(x, z)].push_back(id);
}

int CameraObstacles::AddInstancesUnder(Transform* root, float minHeight) {
    if (!root) return 0;
    int added = 0;
    for (auto* r : root->gameObject()->GetComponentsInChildren<InstancedMeshRenderer>(true)) {
        // This is the mesh's own height, before any instance scale.
        if (!r->mesh || r->mesh->boundsMax.y - r->mesh->boundsMin.y < minHeight) continue;
        auto known = byMesh_.find(r->mesh.get());
        int profile = known != byMesh_.end() ? known->second : AddProfile(ProfileOf(*r->mesh));
        byMesh_[r->mesh.get()] = profile;
        glm::mat4 world = r->transform()->LocalToWorldMatrix();
        for (const glm::mat4& m : r->instances) {
            Add(profile, world * m);
            ++added;
        }
    }
    return added;
}

void CameraObstacles::Near(glm::vec2 lo, glm::vec2 hi, std::vector<uint32_t>& out) const {
    // A new stamp per query unmarks all items without clearing seen_. When the counter wraps to 0,
    // marks from old queries could match again, so they are wiped.
    if (++stamp_ == 0) {
        std::fill(seen_.begin(), seen_.end(), 0u);
        stamp_ = 1;
    }
    // A sweep long enough to cross many cells is a misuse; cap the walk.
    if (hi.x - lo.x > kCell * 64.f || hi.y - lo.y > kCell * 64.f) {
        for (uint32_t i = 0; i < items_.size(); ++i) out.push_back(i);
        return;
    }
    for (int x = Cell(lo.x); x <= Cell(hi.x); ++x)
        for (int z = Cell(lo.y); z <= Cell(hi.y); ++z) {
            auto it = grid_.find(Key(x, z));
            if (it == grid_.end()) continue;
            for (uint32_t id : it->second)
                if (seen_[id] != stamp_) {
                    seen_[id] = stamp_;
                    out.push_back(id);
                }
        }
}

bool CameraObstacles::Enter(const Item& it, const glm::vec3& o, const glm::vec3& d, float radius, float maxDistance,
                            float& t, bool rayWhenBrushing) const {
    const Profile& p = profiles_[size_t(it.profile)];
    const glm::vec2 oc(o.x - it.base.x, o.z - it.base.z), dh(d.x, d.z);
    const float bottom = it.base.y + p.bottom * it.scale, slab = p.step * it.scale;
    float h0, h1, v0, v1;
    // The whole stack first: most obstacles near a sweep are missed by it.
    if (!InCircle(oc, dh, p.maxRadius * it.scale + radius, h0, h1)) return false;
    if (!InSlab(o.y, d.y, bottom - radius, bottom + p.height() * it.scale + radius, v0, v1)) return false;
    // The two ranges must overlap, not end behind the start, and begin within maxDistance. The
    // slabs below are not held to maxDistance one by one, so SphereCast compares t itself.
    if (std::max(h0, v0) > std::min(h1, v1) || std::min(h1, v1) < 0.f || std::max(h0, v0) > maxDistance) return false;
    bool any = false;
    float best = kInf;
    for (size_t i = 0; i < p.radius.size(); ++i) {
        if (p.radius[i] <= 0.f) continue;
        float lo = bottom + float(i) * slab;
        if (!InSlab(o.y, d.y, lo - radius, lo + slab + radius, v0, v1)) continue;
        // Growing radius and height separately gives a larger cylinder with square edges, so a
        // sphere passing close to a rim is reported a little early.
        if (!InCircle(oc, dh, p.radius[i] * it.scale + radius, h0, h1)) continue;
        float enter = std::max(h0, v0), exit = std::min(h1, v1);
        if (enter > exit || exit < 0.f) continue;
        if (enter < 0.f) {
            // Only the margin overlaps at the start: the ray itself must still not pass into it.
            if (radius > 0.f && rayWhenBrushing) {
                // With no margin and the flag off, this second call goes no deeper. A bare entry
                // at 1.0 with radius 0.35 becomes 0.65; a negative t means the centre itself
                // starts inside and is passed on.
                if (!Enter(it, o, d, 0.f, maxDistance, t, false)) return false;
                if (t >= 0.f) t = std::max(0.f, t - radius);  // and keep the sphere's reach short of that
                return true;
            }
            t = -1.f;  // starts inside this slab
            return true;
        }
        best = std::min(best, enter);
        any = true;
    }
    if (any) t = best;
    return any;
}

bool CameraObstacles::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& dir, float maxDistance,
                                 float& distance) const {
    if (items_.empty() || !(maxDistance > 0.f) || !(radius >= 0.f)) return false;
    glm::vec3 end = origin + dir * maxDistance;
    glm::vec2 lo(std::min(origin.x, end.x) - radius, std::min(origin.z, end.z) - radius);
    glm::vec2 hi(std::max(origin.x, end.x) + radius, std::max(origin.z, end.z) + radius);
    std::vector<uint32_t> near;
    Near(lo, hi, near);
    bool hit = false;
    float best = maxDistance;
    for (uint32_t id : near) {
        float t = 0.f;
        // Passing best as the limit lets a near hit rule out farther items early.
        if (!Enter(items_[id], origin, dir, radius, best, t, true) || t < 0.f || t > best) continue;
        best = t;
        hit = true;
    }
    if (hit) distance = best;
    return hit;
}

bool CameraObstacles::Overlaps(const glm::vec3& p, float radius) const {
    std::vector<uint32_t> near;
    Near({p.x - radius, p.z - radius}, {p.x + radius, p.z + radius}, near);
    for (uint32_t id : near) {
        float t = 0.f;
        // With no distance to travel this is a point test: the vertical direction makes the circle
        // check all or nothing, and t is -1 inside the grown shape or 0 right at its underside.
        if (Enter(items_[id], p, glm::vec3(0.f, 1.f, 0.f), radius, 0.f, t, false) && t <= 0.f) return true;
    }
    return false;
}

}  // namespace prowl
