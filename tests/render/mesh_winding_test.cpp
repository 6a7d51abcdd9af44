// Back faces are culled, so every face must be wound with its front outward and its
// flat normal (on the triangle's last corner) on the same side as its winding.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "render/animal_builder.hpp"
#include "render/mesh_builder.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/terrain.hpp"
#include "render/world_models.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

// Here t is the position in the index list of the triangle's first corner, so it goes up in
// threes; k is 0, 1 or 2.
glm::vec3 Corner(const Mesh& m, size_t t, int k) { return m.vertices[m.indices[t + size_t(k)]].position; }

// The cross product of two edges points to the side from which the corners run counter-clockwise,
// and its length is twice the area. Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); swapping the
// last two gives (0,0,-1).
glm::vec3 Winding(const Mesh& m, size_t t) {
    return glm::cross(Corner(m, t, 1) - Corner(m, t, 0), Corner(m, t, 2) - Corner(m, t, 0));
}

// The normal the flat shading uses points to the winding's side.
void ExpectFlatNormalsMatchWinding(const Mesh& m, const std::string& what) {
    // An empty mesh would pass the loop without a single check. A failed ASSERT leaves only this
    // helper, so the caller goes on to its next mesh.
    ASSERT_GT(m.TriangleCount(), 0u) << what;
    for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        glm::vec3 w = Winding(m, t);
        // A triangle with almost no area has no usable direction, and normalizing a zero vector
        // would give NaN.
        if (glm::length(w) < 1e-10f) continue;
        const glm::vec3& n = m.vertices[m.indices[t + 2]].normal;
        // For a unit normal, 0.99 allows about 8 degrees between the two. A zero normal fails as
        // well.
        ASSERT_GT(glm::dot(glm::normalize(w), n), 0.99f) << what << " triangle " << t / 3;
    }
}

TEST(MeshBuilder, EveryShapeFacesOutwardWithItsFlatNormal) {
    // The center is a point inside the finished shape, after any transform, from which outward is
    // judged.
    struct Case { const char* name; std::function<void(MeshBuilder&)> add; glm::vec3 center; };
    // Negating one axis turns every triangle's winding round, so the builder has to make up for it
    // under such a transform. The box added at x 1 ends up around x -1, hence its center.
    glm::mat4 mirror = glm::scale(glm::mat4(1.f), glm::vec3(-1.f, 1.f, 1.f));
    const Case cases[] = {
        {"box", [](MeshBuilder& b) { b.Box({1, 2, 3}, {2, 1, 3}); }, {1, 2, 3}},
        {"tube", [](MeshBuilder& b) { b.Tube({0, 0, 0}, {0, 0, 2}, {0.5f, 0.3f}, {0.3f, 0.2f}, 7); }, {0, 0, 1}},
        {"slanted tube", [](MeshBuilder& b) { b.Tube({0, 0, 0}, {1, 1, 0}, {0.2f, 0.2f}, {0.2f, 0.2f}, 5); }, {0.5f, 0.5f, 0}},
        {"open tube", [](MeshBuilder& b) { b.Tube({0, 0, 0}, {0, 3, 0}, {0.3f, 0.3f}, {0.2f, 0.2f}, 6, false, false); }, {0, 1.5f, 0}},
        {"cone", [](MeshBuilder& b) { b.Cone({0, 0, 0}, {0, 2, 0}, 1.f, 4); }, {0, 0.5f, 0}},
        {"ellipsoid", [](MeshBuilder& b) { b.Ellipsoid({0, 1, 0}, {1, 0.5f, 2}, 9, 6, 0.05f); }, {0, 1, 0}},
        {"blob", [](MeshBuilder& b) { b.Blob({0, 0, 0}, {1, 1, 1}, 1, 0.2f, 3u); }, {0, 0, 0}},
        {"mirrored box", [&](MeshBuilder& b) { b.PushTransform(mirror).Box({1, 0, 0}, {1, 1, 1}); }, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.add(b);
        auto m = b.Build();
        ExpectFlatNormalsMatchWinding(*m, c.name);
        for (size_t t = 0; t < m->indices.size(); t += 3) {
            glm::vec3 centroid = (Corner(*m, t, 0) + Corner(*m, t, 1) + Corner(*m, t, 2)) / 3.f;
            // The vector from the inner point to the face's middle must agree with the winding.
            // This works because the shapes bulge around that point; the small negative limit lets
            // through rounding and faces with almost no area.
            ASSERT_GT(glm::dot(Winding(*m, t), centroid - c.center), -1e-5f) << c.name << " triangle " << t / 3;
        }
    }
}

TEST(MeshBuilder, EveryModelsFlatNormalsMatchTheirWinding) {
    // The key serves as the label in failure messages. These models have no inner point to judge
    // outward from, so only normal and winding are compared.
    std::map<std::string, MeshPtr> models;
    for (auto kind : {TreeKind::Pine, TreeKind::Broadleaf, TreeKind::Acacia, TreeKind::Birch})
        models["tree " + std::to_string(int(kind))] = WorldModels::Tree(kind, 3u);
    models["rock"] = WorldModels::Rock(2u);
    models["bush"] = WorldModels::Bush(2u);
    models["grass"] = WorldModels::GrassTuft(2u);
    models["flowers"] = WorldModels::Flowers(2u);
    models["den"] = WorldModels::Den();
    models["water"] = WorldModels::WaterSurface(5.f, 3);
    for (auto& [name, mesh] : models) ExpectFlatNormalsMatchWinding(*mesh, name);

    test::TestWorld world;
    // Runs through the values from 0 up to Count, so a species added before Count is covered
    // without a change here.
    for (int s = 0; s < int(Species::Count); ++s) {
        GameObject* animal = AnimalBuilder::Build(world.scene(), Species(s), 0);
        auto* skin = animal->GetComponent<SkinnedMeshRenderer>();
        ASSERT_NE(skin, nullptr);
        // A part may have no mesh, and is then passed over.
        for (const SkinPart& p : skin->parts)
            if (p.mesh) ExpectFlatNormalsMatchWinding(*p.mesh, "species " + std::to_string(s) + " " + p.mesh->name);
    }
}

TEST(MeshBuilder, TerrainAndWaterFaceUp) {
    TerrainShape shape;
    shape.size = 40.f;
    shape.resolution = 17;
    shape.hillHeight = 3.f;
    auto field = HeightField::Generate(shape);
    for (const MeshPtr& m : {WorldModels::TerrainMesh(*field, -1.f, 1u), WorldModels::WaterSurface(4.f, 2)}) {
        ExpectFlatNormalsMatchWinding(*m, m->name);
        // Stricter than the helper, which skips triangles with almost no area: an upright or empty
        // triangle has y = 0 and fails here.
        for (size_t t = 0; t < m->indices.size(); t += 3) ASSERT_GT(Winding(*m, t).y, 0.f) << m->name << " " << t / 3;
    }
}

using Tri = std::tuple<float, float, float, float, float, float, float, float, float>;

// A triangle by its corners, starting from the smallest, so turning it keeps it equal.
Tri Canonical(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    auto key = [](glm::vec3 p) { return std::make_tuple(p.x, p.y, p.z); };
    // Moves the corners round without swapping two, so the winding survives and a flipped triangle
    // stays different. Corners ordered 2, 3, 1 become 3, 1, 2 and then 1, 2, 3.
    while (key(a) > key(b) || key(a) > key(c)) {
        glm::vec3 t = a;
        a = b;
        b = c;
        c = t;
    }
    return {a.x, a.y, a.z, b.x, b.y, b.z, c.x, c.y, c.z};
}

TEST(ShareCorners, KeepsEveryTriangleAndGivesEachItsOwnLastCorner) {
    MeshBuilder b;
    b.SetColor(glm::vec3(1.f, 0.f, 0.f)).Box({0, 0, 0}, {1, 1, 1});
    b.SetColor(glm::vec3(0.f, 1.f, 0.f)).Blob({3, 0, 0}, {1, 1, 1}, 1, 0.1f, 5u);
    // The same triangles as flat corners, before sharing.
    MeshBuilder flat;
    flat.SetColor(glm::vec3(1.f, 0.f, 0.f)).Box({0, 0, 0}, {1, 1, 1});
    flat.SetColor(glm::vec3(0.f, 1.f, 0.f)).Blob({3, 0, 0}, {1, 1, 1}, 1, 0.1f, 5u);
    // Read without calling Build(), which is where corners get shared, so this is still three
    // vertices for each triangle.
    size_t flatCorners = flat.VertexCount();
    auto m = b.Build();
    // Sharing must lose no triangle, and the same seed makes both blobs alike.
    ASSERT_EQ(m->TriangleCount() * 3, flatCorners);
    EXPECT_LT(m->vertices.size(), flatCorners * 2 / 3) << "corners are shared";
    std::set<uint32_t> lastCorners;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
        // The normal and colour of a flat face are read from its last corner. If two faces had the
        // same one, the second would take on the look of the first.
        EXPECT_TRUE(lastCorners.insert(m->indices[t + 2]).second) << "triangle " << t / 3 << " shares its last corner";
        // Box faces keep the box's colour, blob faces the blob's.
        glm::vec3 centroid = (Corner(*m, t, 0) + Corner(*m, t, 1) + Corner(*m, t, 2)) / 3.f;
        glm::vec4 col = m->vertices[m->indices[t + 2]].color;
        // The box lies around x 0 and the blob around x 3, so 1.5 tells which shape a face came
        // from.
        EXPECT_EQ(col.r > 0.5f, centroid.x < 1.5f) << "triangle " << t / 3;
    }
    // A corner index out of range drops that triangle instead of reading past the array.
    std::vector<Vertex> verts(3);
    verts[1].position = {1, 0, 0};
    verts[2].position = {0, 1, 0};
    // Index 7 is past the three vertices, so the second triangle goes and the list shrinks in
    // place from six entries to three.
    std::vector<uint32_t> idx = {0, 1, 2, 0, 1, 7};
    ShareCorners(verts, idx);
    EXPECT_EQ(idx.size(), 3u);
}

TEST(ShareCorners, TurnsTrianglesWithoutChangingThem) {
    std::vector<Vertex> verts;
    std::vector<uint32_t> idx;
    std::multiset<Tri> before;
    // A fan of faces round one point, each with its own normal: the centre is last in one face only.
    for (int k = 0; k < 6; ++k) {
        // 1.047 is about 60 degrees in radians, so six faces go once round.
        float a0 = float(k) * 1.047f, a1 = float(k + 1) * 1.047f;
        // Only the first rim corner is raised, by 0.1 for each k, so the rims of neighbouring
        // faces do not meet. The centre is the one position the faces have in common, and any
        // saving in vertices must come from it.
        glm::vec3 p[3] = {{0, 0, 0}, {std::cos(a0), 0.1f * float(k), std::sin(a0)}, {std::cos(a1), 0.f, std::sin(a1)}};
        for (auto& q : p) {
            Vertex v;
            v.position = q;
            // The normal carries the face's number, which lets the check after sharing tell whose
            // last corner it reads.
            v.normal = glm::vec3(float(k), 0, 0);
            idx.push_back(uint32_t(verts.size()));
            verts.push_back(v);
        }
        before.insert(Canonical(p[0], p[1], p[2]));
    }
    ShareCorners(verts, idx);
    // A multiset also notices a triangle that was doubled or lost. The comparison is exact, so
    // positions must come through unchanged.
    std::multiset<Tri> after;
    for (size_t t = 0; t < idx.size(); t += 3) {
        after.insert(Canonical(verts[idx[t]].position, verts[idx[t + 1]].position, verts[idx[t + 2]].position));
        // Expects the faces in their old order as well, since t / 3 stands for the face number.
        EXPECT_EQ(verts[idx[t + 2]].normal.x, float(t / 3)) << "face " << t / 3 << " keeps its normal";
    }
    EXPECT_EQ(after, before);
    // Six faces with three corners each start as 18 vertices, so at least one must have been
    // merged.
    EXPECT_LT(verts.size(), size_t(18));
}

}  // namespace
}  // namespace prowl
