/*
 * Checks the data that the render components work out, with no window and no drawing: material
 * slots, animal rigs, camera projection, sky, terrain, particles and quality levels. Tests that
 * need a scene make a TestWorld of their own, while Sky::Evaluate, HeightField and
 * GraphicsQuality::For are asked directly. Bad input such as NaN, a missing slot or a level out of
 * range is tried beside the normal cases, and has to give a usable value or a logged refusal. The
 * quality level set through Application is not part of a world, so the particle test sets it again
 * when its bursts are done.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "render/animal_builder.hpp"
#include "render/camera.hpp"
#include "render/graphics_quality.hpp"
#include "render/instanced_mesh_renderer.hpp"
#include "render/light.hpp"
#include "render/mesh_builder.hpp"
#include "render/particle_system.hpp"
#include "render/pose_controller.hpp"
#include "render/skinned_mesh_renderer.hpp"
#include "render/sky.hpp"
#include "render/terrain.hpp"
#include "render/world_models.hpp"
#include "support/harness.hpp"

namespace prowl {
namespace {

TEST(MeshRenderer, SwappedSlotReachesEveryPartAndBadSlotsAreRefused) {
    test::TestWorld world;
    GameObject* cat = AnimalBuilder::Build(world.scene(), Species::Cheetah, 0);
    auto* r = cat->GetComponent<SkinnedMeshRenderer>();
    ASSERT_NE(r, nullptr);
    auto blue = Material::Make("blue", Color(0.1f, 0.2f, 0.9f, 1.f));
    ASSERT_TRUE(r->SetMaterial(0, blue));
    int coatParts = 0;
    // Parts name a slot and not a material, so one swap has to show on each part that uses slot 0.
    for (const SkinPart& p : r->parts)
        if (p.slot == 0) {
            ++coatParts;
            EXPECT_EQ(r->SlotOrFirst(p.slot), blue);
        }
    // Guards the loop above, which would pass without checking anything if no part used slot 0.
    EXPECT_GT(coatParts, 10);
    EXPECT_FALSE(r->SetMaterial(7, blue));
    EXPECT_FALSE(r->SetMaterial(-1, blue));
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "material slot 7 out of range"));
    // Neither the swap of slot 0 nor the two refused calls may touch a neighbouring slot.
    EXPECT_NE(r->materials[1], blue);
}

TEST(AnimalBuilder, EverySpeciesIsACompleteRigAndCopiesKeepTheirOwnBones) {
    test::TestWorld world;
    // Runs up to Species::Count, so a species added before it is checked too.
    for (int s = 0; s < int(Species::Count); ++s) {
        GameObject* g = AnimalBuilder::Build(world.scene(), Species(s), 0);
        auto* pose = g->GetComponent<PoseController>();
        ASSERT_NE(pose, nullptr);
        for (int j = 0; j < kJointCount; ++j) EXPECT_TRUE(pose->joints[size_t(j)]) << AnimalBuilder::Name(Species(s)) << " joint " << j;
        auto* r = g->GetComponent<SkinnedMeshRenderer>();
        EXPECT_GE(r->parts.size(), 17u);
        EXPECT_EQ(r->materials.size(), 3u);
    }
    GameObject* deer = AnimalBuilder::Build(world.scene(), Species::Deer, 1);
    GameObject* copy = Instantiate(deer, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    auto* r = copy->GetComponent<SkinnedMeshRenderer>();
    // The bones and joints are references into the hierarchy. Any that still pointed at the deer
    // would make the copy move with the original, so each must lie under the copy's own root.
    for (const SkinPart& p : r->parts) EXPECT_TRUE(p.bone->IsChildOf(copy->transform()));
    for (auto& j : copy->GetComponent<PoseController>()->joints) EXPECT_TRUE(j->IsChildOf(copy->transform()));

    // An unknown skin is logged, yet the animal is still built with a usable striped coat.
    GameObject* odd = AnimalBuilder::Build(world.scene(), Species::Zebra, 9);
    EXPECT_TRUE(world.Logged(LogLevel::Warning, "no skin 9 for Zebra"));
    EXPECT_EQ(odd->GetComponent<SkinnedMeshRenderer>()->material()->pattern, Pattern::Stripes);
}

TEST(Camera, MainPrefersTheTaggedLiveCameraAndProjectsWithRightOnTheRight) {
    test::TestWorld world;
    EXPECT_EQ(Camera::main(), nullptr);
    auto* a = world.Add<Camera>("a");
    auto* b = world.Add<Camera>("b");
    b->gameObject()->tag = "MainCamera";
    // The tag decides here, not the order of creation: `b` was added second.
    EXPECT_EQ(Camera::main(), b);
    // A camera on an inactive object is passed over even when tagged, which leaves the untagged
    // `a`.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), a);

    a->transform()->SetPosition({0, 0, 0});
    a->transform()->LookAt({0, 0, 10});
    glm::vec3 ahead = a->WorldToViewportPoint({0, 0, 10}, 16.f / 9.f);
    EXPECT_NEAR(ahead.x, 0.5f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.5f, 1e-4f);
    // The third component is the distance in front of the camera in world units, not a 0 to 1
    // depth.
    EXPECT_NEAR(ahead.z, 10.f, 1e-3f);
    // The offset is taken from the camera's own Right(), so a mirrored projection would put the
    // point left of 0.5 and fail.
    glm::vec3 right = a->WorldToViewportPoint(a->transform()->Right() * 2.f + glm::vec3(0, 0, 10), 16.f / 9.f);
    glm::vec3 up = a->WorldToViewportPoint(glm::vec3(0, 2, 10), 16.f / 9.f);
    EXPECT_GT(right.x, 0.55f);
    EXPECT_GT(up.y, 0.55f);
    // The way back from the viewport: the centre has to give a ray along the view direction, here
    // +z.
    Ray ray = a->ViewportPointToRay({0.5f, 0.5f}, 16.f / 9.f);
    EXPECT_NEAR(glm::dot(ray.direction, glm::vec3(0, 0, 1)), 1.f, 1e-4f);
}

TEST(Sky, HourSetsSunLightAndWraps) {
    SkyState noon = Sky::Evaluate(12.f), midnight = Sky::Evaluate(0.f), dusk = Sky::Evaluate(18.f);
    EXPECT_GT(noon.sunDirection.y, 0.7f);
    EXPECT_LT(midnight.sunDirection.y, -0.5f);
    EXPECT_GT(midnight.moonDirection.y, 0.3f);
    EXPECT_GT(noon.sunIntensity, 0.5f);
    EXPECT_FLOAT_EQ(midnight.sunIntensity, 0.f);
    EXPECT_GT(midnight.nightAmount, 0.9f);
    EXPECT_LT(noon.nightAmount, 0.01f);
    EXPECT_GT(noon.zenith.b, noon.zenith.r);         // blue day sky
    EXPECT_GT(dusk.horizon.r, dusk.horizon.b);       // red evening horizon
    // Hours wrap by 24 in both directions: 25 is 1, and -2 is 22.
    EXPECT_EQ(Sky::Evaluate(25.f).sunDirection, Sky::Evaluate(1.f).sunDirection);
    EXPECT_EQ(Sky::Evaluate(-2.f).sunDirection, Sky::Evaluate(22.f).sunDirection);
    // A NaN hour must not reach the direction, from where it would spread into everything computed
    // with it.
    SkyState bad = Sky::Evaluate(std::nanf(""));
    EXPECT_TRUE(std::isfinite(bad.sunDirection.y));

    test::TestWorld world;
    // Nothing here connects the two; the sky has to find the light in the scene and drive it.
    auto* light = world.Add<Light>("sun");
    auto* sky = world.Add<Sky>("sky");
    sky->hour = 9.f;
    world.Step(1);
    EXPECT_LT(light->transform()->Forward().y, -0.3f);  // shining down
    EXPECT_GT(light->intensity, 0.3f);
    // The sun is below the horizon at 23, so a light still following it would shine upward.
    sky->hour = 23.f;
    world.Step(1);
    EXPECT_LT(light->intensity, 0.4f);
    EXPECT_LT(light->transform()->Forward().y, 0.f);    // the moon still lights from above
}

TEST(Terrain, MeshAndHeightQueriesAgreeAndBasinsHoldWater) {
    TerrainShape shape;
    shape.size = 60.f;
    shape.resolution = 25;
    shape.hillHeight = 1.f;
    shape.basins.push_back({{10.f, 10.f}, 8.f, 2.f});
    auto field = HeightField::Generate(shape);
    auto mesh = WorldModels::TerrainMesh(*field, -1.f, 1u);
    // 25 samples a side make 24 cells a side, each split into two triangles: 1152 in all.
    ASSERT_EQ(mesh->TriangleCount(), size_t(24 * 24 * 2));
    // On a flat triangle the height at the centroid is the mean of its corners. Sample agrees only
    // if it splits each cell along the same diagonal as the mesh; otherwise things placed by
    // height would float or sink.
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
        glm::vec3 c = (mesh->vertices[mesh->indices[t]].position + mesh->vertices[mesh->indices[t + 1]].position +
                       mesh->vertices[mesh->indices[t + 2]].position) / 3.f;
        ASSERT_NEAR(field->Sample(c.x, c.z), c.y, 1e-3f) << "triangle " << t / 3;
    }
    EXPECT_LT(field->Sample(10.f, 10.f), field->Sample(-20.f, -20.f) - 0.8f);
    EXPECT_FLOAT_EQ(field->Sample(std::nanf(""), 0.f), 0.f);
    // The field is centred on the origin, so a size of 60 puts its edge at 30.
    EXPECT_FLOAT_EQ(field->Sample(1e9f, 0.f), field->Sample(30.f, 0.f));  // clamped at the edge
    HeightField empty;
    EXPECT_FLOAT_EQ(empty.Sample(1.f, 1.f), 0.f);
}

TEST(ParticleSystem, BurstsAreCappedByQualityAndParticlesExpire) {
    test::TestWorld world;
    auto* fx = world.Add<ParticleSystem>("blood");
    fx->ApplyPreset(ParticlePreset::Blood);
    // Leaves the explicit Play calls as the only source of particles, so the counts compare single
    // bursts.
    fx->playOnAwake = false;
    Application::SetQualityLevel(5);
    fx->Play();
    size_t full = fx->particles().size();
    EXPECT_EQ(full, size_t(fx->burst));
    // Without this the second count would include what is left of the first burst.
    fx->Clear();
    Application::SetQualityLevel(0);
    fx->Play();
    EXPECT_LT(fx->particles().size(), full);
    EXPECT_FALSE(fx->isPlaying());  // a burst does not loop
    // A step of zero seconds ages nothing, so the burst is still there; the next step goes just
    // past the longest lifetime, `lifetime.y`, and no particle may outlive it.
    fx->Simulate(0.f);
    EXPECT_FALSE(fx->particles().empty());
    fx->Simulate(fx->lifetime.y + 0.01f);
    EXPECT_TRUE(fx->particles().empty());
    Application::SetQualityLevel(3);

    auto* rain = world.Add<ParticleSystem>("rain");
    rain->ApplyPreset(ParticlePreset::Rain);
    world.Step(30);
    EXPECT_GT(rain->particles().size(), 100u);
    EXPECT_LE(int(rain->particles().size()), rain->EffectiveMax());
    // Stopping ends the emission only; drops already falling live out their time, hence the two
    // seconds.
    rain->Stop();
    world.StepSeconds(2.f);
    EXPECT_TRUE(rain->particles().empty());
}

TEST(GraphicsQuality, HigherLevelsShowMoreAndOutOfRangeClamps) {
    // Each level is compared with the one below, so settings may stay equal but never drop from 0
    // up to 5.
    for (int l = 1; l <= 5; ++l) {
        QualityProfile lo = GraphicsQuality::For(l - 1), hi = GraphicsQuality::For(l);
        EXPECT_GE(hi.drawDistance, lo.drawDistance);
        EXPECT_GE(hi.vegetationDensity, lo.vegetationDensity);
        EXPECT_GE(hi.particleFraction, lo.particleFraction);
        EXPECT_GE(hi.renderScale, lo.renderScale);
    }
    EXPECT_EQ(GraphicsQuality::For(-3).drawDistance, GraphicsQuality::For(0).drawDistance);
    EXPECT_EQ(GraphicsQuality::For(99).drawDistance, GraphicsQuality::For(5).drawDistance);

    test::TestWorld world;
    auto* grass = world.Add<InstancedMeshRenderer>("grass");
    grass->instances.resize(100, glm::mat4(1.f));
    grass->vegetation = true;
    // Level 0 keeps a quarter of the vegetation, 25 of 100; a density of 2 below cannot show more
    // instances than exist.
    EXPECT_EQ(grass->VisibleCount(GraphicsQuality::For(0).vegetationDensity), 25u);
    EXPECT_EQ(grass->VisibleCount(2.f), 100u);
    grass->vegetation = false;
    EXPECT_EQ(grass->VisibleCount(0.1f), 100u);  // trees and rocks never thin out
}

}  // namespace
}  // namespace prowl
