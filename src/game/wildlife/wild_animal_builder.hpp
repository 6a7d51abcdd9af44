#pragma once
// BuildWildAnimal: lays out one wild animal the way the game's steps expect it:
// the running sound as the first child, the mini-map marker, the prey record with
// its health and eating bars, a solid body box, the eating sphere (off until death),
// a kinematic body, an Animator, the AI with the species' numbers and the game hooks.
#include <string>

#include <glm/glm.hpp>

#include "sound/audio_clip.hpp"

namespace prowl {

class AnimalAI;
class Scene;

struct WildAnimalSetup {
    std::string name = "Animal";
    std::string species = "deer";   // AnimalSpeciesTable name
    glm::vec3 position{0.f};        // world; the AI puts it on the ground as it moves
    int herd = 0;
    bool record = true;             // carries an EnemyHealth prey record
    int enemyNum = 0;               // the record's role number (100: the animal to carry)
    int idNum = 0;
    ClipPtr runClip;                // looped by the running-sound child; may be empty
};

// Builds the animal in `scene` (at the top level) and returns its AI.
AnimalAI* BuildWildAnimal(Scene& scene, const WildAnimalSetup& setup);

}  // namespace prowl
