// Skinned models built alike share one set of GL buffers: the set must outlive every
// model but the last, and a model of another build must not draw with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/game_object.hpp"
#include "support/gl_window_suite.hpp"
#include "support/harness.hpp"
#include "content/animal_builder.hpp"
#include "render/camera.hpp"
#include "render/gl/renderer.hpp"
#include "render/gl/window.hpp"
#include "render/light.hpp"

namespace prowl {
namespace {

constexpr int kW = 160, kH = 90;

class SharedSkin : public test::GlWindowSuite<kW, kH> {
protected:
    void SetUp() override {
        GlWindowSuite::SetUp();
        if (HasFatalFailure()) return;
        world.Add<Light>("sun");
        auto* cam = world.Add<Camera>("camera");
        cam->gameObject()->tag = "MainCamera";
        cam->transform()->SetPosition({0.f, 1.f, -6.f});
        cam->transform()->LookAt({0.f, 0.6f, 0.f});
    }
    GameObject* Animal(Species s, float x) {
        GameObject* a = AnimalBuilder::Build(world.scene(), s, 0);
        a->transform()->SetPosition({x, 0.f, 0.f});
        return a;
    }
    // Triangles drawn by a frame, after enough frames for the renderer to sweep its caches.
    long Triangles(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world.Step(1);
            renderer->Render(kW, kH);
        }
        return renderer->stats().triangles;
    }
    test::TestWorld world;
};

TEST_F(SharedSkin, OneModelKeepsDrawingAfterItsTwinIsGoneAndSwept) {
    GameObject* a = Animal(Species::Deer, -0.8f);
    GameObject* b = Animal(Species::Deer, 0.8f);
    const long both = Triangles();
    ASSERT_GT(both, 0);
    Destroy(b);
    const long one = Triangles(310);  // a sweep runs every 300 frames
    EXPECT_GT(one, 0);
    EXPECT_LT(one, both);
    // A new twin after the sweep: the set the first one holds is reused, not freed.
    Animal(Species::Deer, 0.8f);
    EXPECT_EQ(Triangles(310), both);
    Destroy(a);
    EXPECT_EQ(Triangles(310), one);
}

TEST_F(SharedSkin, ModelsOfOtherBuildsDrawTheirOwnTriangles) {
    Animal(Species::Hare, -0.8f);
    const long hare = Triangles();
    Animal(Species::Buffalo, 0.8f);
    const long both = Triangles();
    Animal(Species::Hare, 0.f);
    const long twoHares = Triangles();
    EXPECT_GT(both, hare);
    EXPECT_EQ(twoHares - both, hare);
}

}  // namespace
}  // namespace prowl
