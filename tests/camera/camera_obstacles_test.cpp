/*
 * Checks the simplified trees that the follow camera avoids. ProfileOf cuts a mesh into horizontal
 * slabs and keeps one radius for each, AddProfile registers that shape, and Add places it with a
 * matrix. SphereCast and Overlaps then answer against the placed shapes. The expected numbers come
 * from the small tree built here, so a change to its sizes changes the figures in the tests below.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "packages/follow_camera/camera_obstacles.hpp"
#include "render/instanced_mesh_renderer.hpp"
#include "render/mesh_builder.hpp"
#include "support/harness.hpp"

namespace prowl::test {

namespace {

// A trunk of radius 0.3 up to 2 m, under a cone crown of radius 2 from 2 m to 6 m.
MeshPtr TreeMesh() {
    MeshBuilder b;
    b.Tube({0.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, glm::vec2(0.3f), glm::vec2(0.3f), 8);
    b.Cone({0.f, 2.f, 0.f}, {0.f, 6.f, 0.f}, 2.f, 8);
    return b.Build("tree");
}

// The scale acts first, then the turn, then the move, so a scaled tree grows about its own foot
// and still stands at p.
glm::mat4 At(glm::vec3 p, float scale = 1.f, float yawDegrees = 0.f) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), p);
    m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
    return glm::scale(m, glm::vec3(scale));
}

}  // namespace

TEST(CameraObstacles, AProfileFollowsTheMeshSlabBySlab) {
    CameraObstacles::Profile p = CameraObstacles::ProfileOf(*TreeMesh(), 0.5f);
    // The tree is 6 m tall, so slabs of 0.5 m make 12: four for the trunk and eight for the crown.
    ASSERT_EQ(p.radius.size(), 12u);
    EXPECT_NEAR(p.bottom, 0.f, 1e-4f);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(p.radius[size_t(i)], 0.3f, 0.01f) << "trunk slab " << i;
    // The cone narrows by 0.5 m per 1 m of height; a slab reaches as far as its bottom does.
    for (int i = 4; i < 12; ++i) EXPECT_NEAR(p.radius[size_t(i)], 2.f - 0.25f * float(i - 4), 0.01f) << "crown slab " << i;
    EXPECT_NEAR(p.maxRadius, 2.f, 0.01f);
    // A mesh with no vertices has no slabs, and an empty radius list is how that shows.
    EXPECT_TRUE(CameraObstacles::ProfileOf(Mesh{}).radius.empty());
}

TEST(CameraObstacles, SpheresSweptPastATreeStopAtTrunkOrCrown) {
    CameraObstacles o;
    int tree = o.AddProfile(CameraObstacles::ProfileOf(*TreeMesh(), 0.25f));
    o.Add(tree, At({0.f, 0.f, 10.f}, 1.f, 37.f));  // a turn about the vertical changes nothing
    o.Add(tree, At({30.f, 0.f, 10.f}, 2.f));
    // The distance is how far the sphere's centre travels before contact. The fatter sphere passes
    // 0.7 m beside the axis and touches at 0.3 + 0.5 = 0.8 m, so it stops sqrt(0.64 - 0.49), about
    // 0.39 m, short of 10. On the doubled tree a height of 6.2 m is 3.1 m in the mesh, where the
    // slab from 3 m has radius 1.5, doubled to 3. A sweep that starts inside a crown reports no
    // hit.
    const struct {
        const char* what;
        glm::vec3 from;
        float radius;
        bool hits;
        float distance;
    } cases[] = {
        {"at trunk height", {0.f, 1.f, 0.f}, 0.2f, true, 10.f - 0.3f - 0.2f},
        {"into the crown's widest part", {0.f, 2.1f, 0.f}, 0.2f, true, 10.f - 2.f - 0.2f},
        {"into the crown higher up", {0.f, 4.1f, 0.f}, 0.f, true, 10.f - 1.f},
        {"over the top", {0.f, 6.5f, 0.f}, 0.2f, false, 0.f},
        {"beside the trunk", {0.7f, 1.f, 0.f}, 0.2f, false, 0.f},
        {"beside the trunk, a fatter sphere", {0.7f, 1.f, 0.f}, 0.5f, true, 10.f - std::sqrt(0.8f * 0.8f - 0.7f * 0.7f)},
        {"the big tree's trunk", {30.f, 1.f, 0.f}, 0.2f, true, 10.f - 0.6f - 0.2f},
        {"the big tree's crown", {30.f, 6.2f, 0.f}, 0.f, true, 10.f - 3.f},
        {"starting inside the crown", {0.f, 3.f, 9.5f}, 0.2f, false, 0.f},
    };
    for (const auto& c : cases) {
        float d = -1.f;
        bool hit = o.SphereCast(c.from, c.radius, {0.f, 0.f, 1.f}, 30.f, d);
        ASSERT_EQ(hit, c.hits) << c.what;
        if (hit) {
            EXPECT_NEAR(d, c.distance, 0.06f) << c.what;
        }
    }
    // Contact would come at 10 - 0.3 - 0.2 = 9.5 m, beyond the 9 m this sweep covers.
    float d = 0.f;
    EXPECT_FALSE(o.SphereCast({0.f, 1.f, 0.f}, 0.2f, {0.f, 0.f, 1.f}, 9.f, d)) << "short of it";
    EXPECT_TRUE(o.SphereCast({0.f, 9.f, 10.f}, 0.2f, {0.f, -1.f, 0.f}, 20.f, d)) << "straight down onto the tip";
    EXPECT_NEAR(d, 9.f - 6.f - 0.2f, 0.3f);
}

TEST(CameraObstacles, OverlapsTellsInsideFromOutside) {
    CameraObstacles o;
    int tree = o.AddProfile(CameraObstacles::ProfileOf(*TreeMesh()));
    o.Add(tree, At({5.f, 1.f, 5.f}));
    // The tree's foot is at y = 1, so this point is 3 m up the tree, where the crown is 1.5 m wide
    // from the axis and the point is 1 m out.
    EXPECT_TRUE(o.Overlaps({5.f, 4.f, 6.f}, 0.f)) << "in the crown";
    // The centre is 0.6 m from the axis, within 0.3 + 0.35 = 0.65 m.
    EXPECT_TRUE(o.Overlaps({5.6f, 2.f, 5.f}, 0.35f)) << "brushing the trunk";
    EXPECT_FALSE(o.Overlaps({5.f, 7.5f, 5.f}, 0.3f)) << "above it";
    EXPECT_FALSE(o.Overlaps({8.f, 2.5f, 5.f}, 0.3f)) << "beside the crown";
    EXPECT_FALSE(o.Overlaps({-40.f, 1.f, 5.f}, 0.3f)) << "far away";
}

TEST(CameraObstacles, TakesTheInstancesTallEnoughToHideACamera) {
    TestWorld w;
    GameObject* root = w.Make("World");
    root->transform()->localPosition = {100.f, 0.f, 0.f};
    auto* trees = w.Add<InstancedMeshRenderer>("Trees", root);
    trees->mesh = TreeMesh();
    trees->instances = {At({0.f, 0.f, 0.f}), At({20.f, 0.f, 0.f}, 1.5f)};
    MeshBuilder grass;
    grass.Cone({0.f, 0.f, 0.f}, {0.f, 0.5f, 0.f}, 0.3f, 4);
    auto* tufts = w.Add<InstancedMeshRenderer>("Grass", root);
    tufts->mesh = grass.Build("grass");
    tufts->instances = {At({5.f, 0.f, 0.f}), At({6.f, 0.f, 0.f})};
    w.Step();

    CameraObstacles& o = w.scene().System<CameraObstacles>();
    EXPECT_EQ(o.AddInstancesUnder(root->transform()), 2);
    EXPECT_EQ(o.count(), 2u);
    // Placed where the renderer draws them: under the root's transform.
    EXPECT_TRUE(o.Overlaps({100.f, 3.f, 0.f}, 0.1f));
    // The instance at x = 20 lands at 120 once the root's 100 is added.
    EXPECT_TRUE(o.Overlaps({120.f, 1.f, 0.4f}, 0.1f)) << "the scaled trunk is 0.45 m thick";
    EXPECT_FALSE(o.Overlaps({105.f, 0.3f, 0.f}, 0.1f)) << "grass is left out";
    EXPECT_EQ(o.AddInstancesUnder(nullptr), 0);
}

}  // namespace prowl::test
