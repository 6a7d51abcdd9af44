/*
 * Turns shape calls into flat-coloured triangles and hands them over as one indexed mesh. The
 * shapes end up in Triangle(), which applies the top transform and the current colour and appends
 * three separate vertices. Build() then moves the arrays into a Mesh, lets ShareCorners() merge
 * equal positions and has the bounds computed last. The transform stack and colour settings
 * outlive a Build(), so the next mesh starts with them.
 */
#include "render/mesh_builder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <unordered_map>

#include <glm/gtc/constants.hpp>

namespace prowl {

// The new matrix is multiplied on the right, so it acts on points before the transforms already on
// the stack.
MeshBuilder& MeshBuilder::PushTransform(const glm::mat4& m) {
    stack_.push_back(stack_.back() * m);
    return *this;
}

MeshBuilder& MeshBuilder::PopTransform() {
    // The bottom identity matrix stays, because P() and Triangle() read stack_.back() without a
    // check.
    if (stack_.size() > 1) stack_.pop_back();
    return *this;
}

glm::vec3 MeshBuilder::P(const glm::vec3& p) const { return glm::vec3(stack_.back() * glm::vec4(p, 1.f)); }

void MeshBuilder::Triangle(const glm::vec3& a0, const glm::vec3& b0, const glm::vec3& c0) {
    glm::vec3 a = P(a0), b = P(b0), c = P(c0);
    // A mirroring transform turns the winding over; turn it back so faces stay outward.
    if (glm::determinant(glm::mat3(stack_.back())) < 0.f) std::swap(b, c);
    // The normal comes from transformed corners, so uneven scaling needs no separate normal
    // matrix. Its length is twice the triangle's area, and a triangle with practically no area is
    // dropped before the division.
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-12f) return;
    n /= len;
    glm::vec4 col = color_;
    // Compares the unit normal after the transform, so turning a shape also moves its belly. A
    // unit normal's y is at least -1, hence the default of -2 matches no face.
    if (n.y < secondBelow_) col.a = 1.f;
    auto base = uint32_t(vertices_.size());
    for (const glm::vec3& p : {a, b, c}) {
        Vertex v;
        v.position = p;
        v.normal = n;
        v.color = col;
        v.uv = glm::vec2(p.x, p.z);
        vertices_.push_back(v);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
}

void MeshBuilder::Box(const glm::vec3& c, const glm::vec3& s) {
    glm::vec3 h = s * 0.5f;
    std::array<glm::vec3, 8> p;
    // Bit 0 of the index picks the x side, bit 1 the y side and bit 2 the z side: p[5] is +x, -y,
    // +z. The quads below rely on this numbering to face outward.
    for (int i = 0; i < 8; ++i)
        p[i] = c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    Quad(p[0], p[2], p[3], p[1]);
    Quad(p[4], p[5], p[7], p[6]);
    Quad(p[0], p[1], p[5], p[4]);
    Quad(p[2], p[6], p[7], p[3]);
    Quad(p[0], p[4], p[6], p[2]);
    Quad(p[1], p[3], p[7], p[5]);
}

void MeshBuilder::Tube(const glm::vec3& from, const glm::vec3& to, glm::vec2 rf, glm::vec2 rt, int sides,
                       bool capFrom, bool capTo) {
    glm::vec3 axis = to - from;
    float len = glm::length(axis);
    if (len < 1e-6f || sides < 3) return;
    glm::vec3 w = axis / len;
    // The helper axis must not be nearly parallel to the tube, or the cross product below would
    // vanish; steep tubes use x instead of y.
    glm::vec3 ref = std::abs(w.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    glm::vec3 u = glm::normalize(glm::cross(ref, w));
    glm::vec3 v = glm::cross(w, u);
    std::vector<glm::vec3> a(sides), b(sides);
    for (int i = 0; i < sides; ++i) {
        // The half step puts flat sides, not edges, across u and v: four sides have their corners
        // at 45, 135, 225 and 315 degrees.
        float t = glm::two_pi<float>() * (float(i) + 0.5f) / float(sides);
        a[i] = from + u * (std::cos(t) * rf.x) + v * (std::sin(t) * rf.y);
        b[i] = to + u * (std::cos(t) * rt.x) + v * (std::sin(t) * rt.y);
    }
    for (int i = 0; i < sides; ++i) {
        int j = (i + 1) % sides;
        // When one end has zero radius, as in Cone(), one triangle of each quad has no area and
        // Triangle() drops it.
        Quad(a[i], a[j], b[j], b[i]);
        if (capFrom && (rf.x > 0 || rf.y > 0)) Triangle(from, a[j], a[i]);
        if (capTo && (rt.x > 0 || rt.y > 0)) Triangle(to, b[i], b[j]);
    }
}

void MeshBuilder::Cone(const glm::vec3& base, const glm::vec3& tip, float radius, int sides) {
    Tube(base, tip, glm::vec2(radius), glm::vec2(0.f), sides, true, false);
}

void MeshBuilder::Ellipsoid(const glm::vec3& c, const glm::vec3& r, int slices, int stacks, float jitter,
                            uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> j(-jitter, jitter);
    std::vector<glm::vec3> grid((stacks + 1) * slices);
    for (int s = 0; s <= stacks; ++s) {
        float phi = glm::pi<float>() * float(s) / float(stacks);
        for (int i = 0; i < slices; ++i) {
            float th = glm::two_pi<float>() * (float(i) + (s % 2) * 0.5f) / float(slices);
            glm::vec3 d(std::sin(phi) * std::cos(th), std::cos(phi), std::sin(phi) * std::sin(th));
            // The pole rows hold one point per slice, all at the same place; jittering them
            // separately would tear the tip open.
            float k = (s == 0 || s == stacks) ? 1.f : 1.f + j(rng);
            grid[s * slices + i] = c + d * r * k;
        }
    }
    for (int s = 0; s < stacks; ++s)
        for (int i = 0; i < slices; ++i) {
            int i2 = (i + 1) % slices;
            glm::vec3 a = grid[s * slices + i], b = grid[s * slices + i2];
            glm::vec3 d = grid[(s + 1) * slices + i], e = grid[(s + 1) * slices + i2];
            if (s != 0) Triangle(a, b, e);
            if (s != stacks - 1) Triangle(a, e, d);
            if (s == 0) Triangle(a, e, d);
            if (s == stacks - 1) Triangle(a, b, e);
        }
}

void MeshBuilder::Blob(const glm::vec3& c, const glm::vec3& r, int level, float jitter, uint32_t seed) {
    // The golden ratio, which makes the twelve corners below those of a regular icosahedron.
    const float t = (1.f + std::sqrt(5.f)) * 0.5f;
    std::vector<glm::vec3> v = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                                {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
    for (auto& p : v) p = glm::normalize(p);
    std::vector<std::array<int, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                         {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                         {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                         {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    for (int l = 0; l < level; ++l) {
        // Remembers each edge's midpoint under its sorted corner pair, so the two faces at an edge
        // share one vertex. Each level makes four faces of one: 20 become 80, and 12 vertices
        // become 42.
        std::map<std::pair<int, int>, int> mid;
        auto midpoint = [&](int a, int b) {
            auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            v.push_back(glm::normalize(v[a] + v[b]));
            return mid[key] = int(v.size()) - 1;
        };
        std::vector<std::array<int, 3>> nf;
        for (auto& tri : f) {
            int a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), cc = midpoint(tri[2], tri[0]);
            nf.push_back({tri[0], a, cc});
            nf.push_back({tri[1], b, a});
            nf.push_back({tri[2], cc, b});
            nf.push_back({a, b, cc});
        }
        f.swap(nf);
    }
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> j(-jitter, jitter);
    // Jitter is applied once per shared vertex, after subdividing, so neighbouring faces move
    // together and no cracks open.
    for (auto& p : v) p = c + p * r * (1.f + j(rng));
    for (auto& tri : f) Triangle(v[tri[0]], v[tri[1]], v[tri[2]]);
}

namespace {

struct PositionKey {
    uint32_t x, y, z;
    bool operator==(const PositionKey& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct PositionHash {
    size_t operator()(const PositionKey& k) const {
        return size_t(k.x) * 73856093u ^ size_t(k.y) * 19349663u ^ size_t(k.z) * 83492791u;
    }
};

// Copies the raw bits of the floats, so positions merge only when they match exactly, with no
// tolerance.
PositionKey KeyOf(const glm::vec3& p) {
    PositionKey k;
    std::memcpy(&k.x, &p.x, 4);
    std::memcpy(&k.y, &p.y, 4);
    std::memcpy(&k.z, &p.z, 4);
    return k;
}

}  // namespace

// A vertex can carry the normal and colour of just one face, so `provoking` marks those already
// claimed. Corners used in other places of a triangle may hold another face's values, which flat
// shading ignores. A box of 36 vertices becomes 12: its 8 positions, each claimed by one face,
// plus 4 copies for the remaining faces.
void ShareCorners(std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
    std::vector<Vertex> out;
    out.reserve(vertices.size() / 2);
    std::vector<uint8_t> provoking;
    provoking.reserve(vertices.size() / 2);
    std::vector<uint32_t> outIdx;
    outIdx.reserve(indices.size());
    std::unordered_map<PositionKey, uint32_t, PositionHash> byPosition;
    byPosition.reserve(vertices.size() / 2);
    auto add = [&](const Vertex& v) {
        out.push_back(v);
        provoking.push_back(0);
        return uint32_t(out.size() - 1);
    };
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vertex* c[3];
        uint32_t u[3];
        bool bad = false;
        for (int k = 0; k < 3; ++k) {
            if (indices[t + k] >= vertices.size()) bad = true;
            else c[k] = &vertices[indices[t + k]];
        }
        // A triangle with an index past the vertex array is left out whole; one or two leftover
        // indices at the end are ignored too.
        if (bad) continue;
        for (int k = 0; k < 3; ++k) {
            auto [it, fresh] = byPosition.try_emplace(KeyOf(c[k]->position), 0u);
            if (fresh) it->second = add(*c[k]);
            u[k] = it->second;
        }
        int pick = -1;
        // Tries the last corner first and takes the first one no face has claimed.
        for (int k = 2; k >= 0 && pick < 0; --k)
            if (!provoking[u[k]]) pick = k;
        if (pick < 0) {
            pick = 2;
            // The copy is not entered in byPosition, so later faces still find the first vertex at
            // this position.
            u[2] = add(*c[2]);
        }
        provoking[u[pick]] = 1;
        // Only normal and colour are replaced. The uv stays that of the first corner found here,
        // which is the same for builder meshes because Triangle() derives uv from the position.
        out[u[pick]].normal = c[pick]->normal;
        out[u[pick]].color = c[pick]->color;
        // A cyclic turn puts the claimed corner last without flipping the face: pick 0 gives the
        // order 1, 2, 0.
        outIdx.insert(outIdx.end(), {u[(pick + 1) % 3], u[(pick + 2) % 3], u[pick]});
    }
    vertices.swap(out);
    indices.swap(outIdx);
}

MeshPtr MeshBuilder::Build(std::string name) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    m->vertices = std::move(vertices_);
    m->indices = std::move(indices_);
    // Must come before Changed(), which measures the final vertices and gives the mesh its
    // version.
    ShareCorners(m->vertices, m->indices);
    m->Changed();
    vertices_.clear();
    indices_.clear();
    return m;
}

}  // namespace prowl
