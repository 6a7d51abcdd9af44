/*
 * Places the home object beside the start point and fills the handler on it with two groups of
 * cubs and the skins for both. BuildDen works out the spot from the start point and heading, puts
 * mesh, shadow and handler on one object, then gives that handler and the spot to Cubs. LevelBuild
 * supplies the scene, the layout table and the ground heights to both functions.
 */
#include <string>

#include "engine/game_object.hpp"
#include "game/player/cheetah_child_handler.hpp"
#include "render/animal_builder.hpp"
#include "render/animator.hpp"
#include "render/blob_shadow.hpp"
#include "render/mesh_renderer.hpp"
#include "render/world_models.hpp"
#include "scenes/level_build.hpp"

namespace prowl {

namespace {

// Two groups of two cubs; the handler shows the group the player has chosen.
void Cubs(LevelBuild& b, CheetahChildHandler* cubs, glm::vec2 den, float startYaw) {
    // Both groups stand on the same two spots, so each starts inactive. The number group * 2 + i
    // passes 0 and 1 for the first group, 2 and 3 for the second, and the two skin lists below
    // split the same way.
    for (int group = 0; group < 2; ++group) {
        GameObject* g = b.scene.CreateObject("Cubs_" + std::to_string(group + 1));
        g->SetActive(false);
        cubs->cheetahTypes.emplace_back(g);
        for (int i = 0; i < 2; ++i) {
            const CubSpot& spot = b.table.den.cubs[size_t(i)];
            GameObject* cub = AnimalBuilder::Build(b.scene, Species::Cub, group * 2 + i, g->transform());
            cub->transform()->SetPosition(b.Ground(den + spot.offset));
            cub->transform()->localRotation = Yaw(startYaw + spot.yaw);
            cub->GetComponent<Animator>()->SetBool(spot.pose, true);
            cubs->allNPC_Child.emplace_back(cub);
        }
    }
    for (int i = 0; i < 2; ++i) cubs->material_1.push_back(AnimalBuilder::Skin(Species::Cub, i));
    for (int i = 2; i < 4; ++i) cubs->material_2.push_back(AnimalBuilder::Skin(Species::Cub, i));
}

}  // namespace

void BuildDen(LevelBuild& b, const LevelTuning& tuning) {
    // The den and the cubs wait off to one side of the start point, out of the camera's way.
    const DenLayout& layout = b.table.den;
    const float yaw = glm::radians(tuning.startYaw);
    // At yaw 0 forward is (0, 1) and right is (1, 0), so layout.offset.x moves the den sideways
    // and layout.offset.y moves it ahead, whatever way the level starts facing.
    const glm::vec2 forward(std::sin(yaw), std::cos(yaw)), right(std::cos(yaw), -std::sin(yaw));
    const glm::vec2 at = tuning.start + right * layout.offset.x + forward * layout.offset.y;
    GameObject* home = b.scene.CreateObject("Home");
    home->transform()->SetPosition(b.Ground(at));
    home->transform()->localRotation = Yaw(tuning.startYaw + layout.yaw);
    auto* den = home->AddComponent<MeshRenderer>();
    den->mesh = WorldModels::Den();
    den->SetMaterial(AnimalBuilder::HomeSkin(0));
    auto* shadow = home->AddComponent<BlobShadow>();
    shadow->radius = 3.5f;
    shadow->length = 7.f;

    auto* cubs = home->AddComponent<CheetahChildHandler>();
    cubs->homeMesh = home;
    for (int i = 0; i < CheetahChildHandler::choiceCount; ++i) cubs->homeMaterial.push_back(AnimalBuilder::HomeSkin(i));
    Cubs(b, cubs, at, tuning.startYaw);
}

}  // namespace prowl
