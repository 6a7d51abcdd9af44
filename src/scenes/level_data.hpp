#pragma once
// LevelTable: the tuning of the ten levels and of free roaming, read from
// data/levels.json. Every field has a built-in default; a missing file, a parse error
// or a bad field is logged and the default is kept, so the level scene always builds.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

struct AnimalGroup {
    std::string species;  // AnimalSpeciesTable name
    int count = 1;
    int herd = 0;         // animals of one non-zero herd flee together
};

struct LevelSpec {
    std::string title;             // shown on the objective panel
    std::string hint;              // how to play this level, under the objective
    float timer = 180.f;           // countdown, seconds
    int target = 3;                // kills that complete the level
    int starReward = 600;          // stars credited for a 3-star finish (fewer stars: a share)
    glm::vec2 center{0.f};         // middle of the level's area (world x, z), metres
    float radius = 20.f;           // metres around the centre the animals roam
    glm::vec2 start{0.f};          // the player's start point (x, z)
    float startYaw = 0.f;          // degrees about +y; 0 faces +z
    float thirstPerTick = 0.05f;   // thirst points lost every 0.2 s of game time
    std::vector<AnimalGroup> animals;
    bool carry = false;            // one deer is marked to be picked up and carried
    std::vector<glm::vec2> fires;  // fire triggers (x, z)
    bool launcher = false;         // a launcher with its target zone in the area
    bool bitesOnly = false;        // informational: attacks deal 1 point, only bites kill

    int AnimalCount() const;
};

struct LevelTable {
    static constexpr int kLevels = 10;

    std::vector<LevelSpec> levels;  // always kLevels entries; level n at n - 1
    float freeModeTimer = 1800.f;   // the free-roaming countdown, seconds

    // The built-in tuning.
    static LevelTable Defaults();
    // Parses the text of a levels file; `origin` names it in the log.
    static LevelTable Parse(std::string_view text, std::string_view origin);
    // Reads a levels file; a missing or unreadable one gives the defaults (logged).
    static LevelTable Load(const std::filesystem::path& file);
    // PROWL_DATA_DIR/levels.json when that environment variable is set, else the
    // source tree's data/levels.json, else data/levels.json under the working directory.
    static std::filesystem::path DefaultPath();
    // Loads DefaultPath() once per process run and keeps it; Reload() reads it again.
    static const LevelTable& Shared();
    static void Reload();

    // The spec of 1-based `level`; out of range gives level 1's (logged once per call).
    const LevelSpec& Level(int level) const;
};

}  // namespace prowl
