#pragma once
// The level's arrow to the nearest living prey: wild animals that still live and do
// not hunt the player, the animal marked to carry home first while it lives.
namespace prowl {

class Scene;
class TargetArrow;
class Transform;

TargetArrow* BuildPreyArrow(Scene& scene, Transform* player);

}  // namespace prowl
