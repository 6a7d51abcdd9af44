#pragma once
// The wild species an AnimalAI can take its numbers from: prey (deer, hare, boar,
// zebra, buffalo) and predators (hyena, wolf).
#include <span>
#include <string_view>

namespace prowl {

struct AnimalSpecies {
    std::string_view name;
    std::string_view model;     // procedural model the renderer builds for this species
    int health;                 // starting health points
    int aggression;             // 0..1 passive, 2 indifferent, 3+ hunts the player
    float walkSpeed;            // units per second
    float runSpeed;             // units per second
    float stamina;              // seconds of running from full
    float staminaRecovery;      // seconds of running regained per second of rest
    float damage;               // per attack on the player
    float attackRange;          // units, centre to centre
    float attackCooldown;       // seconds between attacks
    float detectionRadius;      // units, radius of the detection trigger
};

class AnimalSpeciesTable {
public:
    // The species named (case-sensitive, lower case), or nullptr.
    static const AnimalSpecies* Find(std::string_view name);
    static std::span<const AnimalSpecies> All();
};

}  // namespace prowl
