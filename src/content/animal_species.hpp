#pragma once
// The wild species an AnimalAI can take its numbers from: prey (deer, hare, boar,
// zebra, buffalo) and predators (hyena, wolf), and the look of each: a body plan, a size
// coat colours and parts over the plan's. The numbers live in data/species.json;
// the table starts as the copy of that file built into the program, and the game
// loads the file itself when it starts (Use). ApplySpecies makes an AnimalAI one of them.
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "content/animal_builder.hpp"
#include "engine/color.hpp"

namespace prowl {

class AnimalAI;

struct AnimalSpecies {
    std::string name;
    std::string model;            // body plan the builder draws (AnimalBuilder::PlanNamed): deer, hyena, ...
    float size = 1.f;             // the plan's model scaled by this
    std::optional<Color> coat;        // over the plan's first coat colour, where given
    std::optional<Color> coatSecond;  // over its second (belly) colour
    std::optional<Color> coatPattern; // over its pattern colour
    BodyParts parts;              // horns, mane, tail, legs and neck over the plan's
    int health = 100;             // starting health points
    int aggression = 1;           // 0..1 passive, 2 indifferent, 3+ hunts the player
    float walkSpeed = 1.5f;       // units per second
    float runSpeed = 5.f;         // units per second
    float stamina = 5.f;          // seconds of running from full
    float staminaRecovery = 0.5f; // seconds of running regained per second of rest
    float fatigueAfter = 3.f;     // seconds of flight at runSpeed before it slows
    float fatigueSeconds = 2.f;   // seconds over which it slows to tiredSpeed
    float tiredSpeed = 1.f;       // share of runSpeed a tired flight keeps (1: never slows)
    float damage = 0.f;           // per attack on the player
    float attackRange = 0.f;      // units, centre to centre
    float attackCooldown = 1.f;   // seconds between attacks
    float detectionRadius = 10.f; // units, radius of the detection trigger
};

class AnimalSpeciesTable {
public:
    // The species named (case-sensitive, lower case), or nullptr.
    static const AnimalSpecies* Find(std::string_view name);
    static std::span<const AnimalSpecies> All();

    // Reads a species file's text; a bad file or field is logged and the built-in
    // value kept (`origin` names the text in the log).
    static std::vector<AnimalSpecies> Parse(std::string_view text, std::string_view origin);
    // Parse of a file; a missing one gives the built-in species (logged).
    static std::vector<AnimalSpecies> Load(const std::filesystem::path& file);
    // The species built into the program (data/species.json as it was built).
    static const std::vector<AnimalSpecies>& BuiltIn();
    // Makes `species` the table Find and All use; an empty list keeps the table.
    static void Use(std::vector<AnimalSpecies> species);
};

// Makes `ai` an animal of the game: the named species' numbers, and the game's player
// (kPlayerTag) as the one it flees or hunts. False (and a warning) for an unknown name,
// which leaves the numbers as they were.
bool ApplySpecies(AnimalAI& ai, std::string_view name);

}  // namespace prowl
