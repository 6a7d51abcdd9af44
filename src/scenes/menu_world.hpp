#pragma once
// MenuWorld: the 3D backdrop of the menu: a small savanna under the time-of-day sky
// (started at the stored hour), the menu camera with its two poses, the playable
// animal in its selected skin beside the buttons, and the show pieces the panels
// switch: the four animals of the shop with the camera rig that browses them, the
// cubs, and the den.
#include <vector>

#include "engine/scene.hpp"
#include "render/material.hpp"

namespace prowl {

class GameObject;

struct MenuWorld {
    GameObject* camera = nullptr;      // the menu camera
    GameObject* normalPose = nullptr;  // its pose over the playable animal
    GameObject* homePose = nullptr;    // its pose over the den
    GameObject* cubsPose = nullptr;    // its pose close to the cubs
    GameObject* hero = nullptr;        // the playable animal beside the buttons
    GameObject* shopShow = nullptr;    // the shop's four animals and their camera rig
    std::vector<GameObject*> shopModels;  // in character order
    std::vector<MaterialPtr> heroSkins;   // position k - 1: character k
    GameObject* cubsShow = nullptr;
    std::vector<GameObject*> cubs;
    std::vector<MaterialPtr> cubSkins;
    GameObject* homeShow = nullptr;
    GameObject* den = nullptr;
    std::vector<MaterialPtr> homeSkins;

    static constexpr int kCharacters = 4;
    static constexpr int kChoices = 4;  // cub and home looks

    static MenuWorld Build(Scene& scene);
};

}  // namespace prowl
