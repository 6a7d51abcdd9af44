#pragma once
// AnimalBuilder: low-poly quadrupeds made of rigid parts on a bone hierarchy (body,
// chest, neck, head, jaw, ears, two-part legs, tail), with proportions, colours and
// coat patterns per species. The model root carries an Animator, the PoseController
// that poses the bones (by AnimalPoses), a SkinnedMeshRenderer with three material slots (0 coat,
// 1 dark details, 2 horn and tusk) and a BlobShadow. Models stand on y = 0, face +z.
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "render/material.hpp"

namespace prowl {

class GameObject;

// What a species file changes on its body plan; each part left unset keeps the plan's.
struct BodyParts {
    std::optional<std::string> horns;  // "none", "antlers", "bull" or "tusks" (KnowsHorns)
    std::optional<bool> mane;
    std::optional<bool> tuft;          // the tuft at the tail's end
    std::optional<float> tail;         // tail length, metres
    std::optional<float> legs;         // body centre to the ground, metres
    std::optional<float> neck;         // neck length, metres
};

// The playable big cat, its cubs, and the wild species of the levels.
enum class Species { Cheetah, Cub, Deer, Hare, Boar, Zebra, Buffalo, Hyena, Count };

class AnimalBuilder {
public:
    // Builds a model in `scene` (under `parent` if given). A skin out of range is
    // logged and the first skin is used.
    static GameObject* Build(Scene& scene, Species species, int skin = 0, Transform* parent = nullptr);
    // The same with a species file's changes to the plan.
    static GameObject* Build(Scene& scene, Species species, int skin, Transform* parent, const BodyParts& parts);
    static bool KnowsHorns(std::string_view name);

    // The coat material (slot 0) of a skin; a fresh material each call, so a caller may
    // tint it without touching other animals. Out of range: logged, first skin.
    static MaterialPtr Skin(Species species, int skin);
    static int SkinCount(Species species);
    static std::string_view Name(Species species);
    // The body plan a species file names ("deer", "Zebra": any case), or none.
    static std::optional<Species> PlanNamed(std::string_view name);
    // Height of the body centre above the ground, metres (where health bars go above).
    static float BodyHeight(Species species);
    static float BodyHeight(Species species, const BodyParts& parts);
};

}  // namespace prowl
