#pragma once
// The level's arrow to the nearest living prey: wild animals that still live and do
// not hunt the player, the animal marked to carry home first while it lives. And the
// orange arrow to the nearest predator that hunts the player, from its growl on.
namespace prowl {

class Scene;
class TargetArrow;
class Transform;

TargetArrow* BuildPreyArrow(Scene& scene, Transform* player);
TargetArrow* BuildPredatorArrow(Scene& scene, Transform* player);

}  // namespace prowl
