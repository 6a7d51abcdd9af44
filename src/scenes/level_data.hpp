#pragma once
// LevelTable: the tuning, rules and layout of the levels, of free roaming, of the
// shared landscape and den and of the two helpers the fire buttons call, read from
// data/levels.json. The program carries the
// file as it was built (BuiltIn) and nothing else: a missing file, a parse error or a
// bad field is logged and the built-in value is kept, so the level scene always builds.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

struct AnimalGroup {
    std::string species;  // AnimalSpeciesTable name
    int count = 1;
    static constexpr int kMaxHerd = 1000;
    int herd = 0;         // animals of one non-zero herd of the same level flee together
};

// How the level's predators hunt the player.
struct PredatorTuning {
    float notice = 14.f;  // metres at which a predator notices the player and hunts
    float giveUp = 35.f;  // metres from the player at which it gives a hunt up
    float damage = 1.f;   // times the species' bite
    float calm = 15.f;    // seconds of play from the level's start before any predator hunts
    float stagger = 10.f;   // seconds more of calm for each further predator, so they come one by one
    float announce = 2.5f;  // seconds a predator stands growling at the player before it charges
    float startGap = 45.f;  // metres from the player's start within which no predator is placed
};

struct LevelTuning {
    std::string title;             // shown on the objective panel
    std::string hint;              // how to play this level, under the objective
    float timer = 180.f;           // countdown, seconds
    int target = 1;                // kills that complete the level
    int starReward = 0;            // stars credited for a 3-star finish (fewer stars: a share)
    glm::vec2 center{0.f};         // middle of the level's area (world x, z), metres
    float radius = 20.f;           // metres around the centre the animals roam
    glm::vec2 start{0.f};          // the player's start point (x, z)
    float startYaw = 0.f;          // degrees about +y; 0 faces +z
    float thirstPerTick = 0.05f;   // thirst points lost every 0.2 s of game time
    std::vector<AnimalGroup> animals;
    bool tutorial = false;         // the first-level objective, quest counter and carry notice; no eat bars
    bool carry = false;            // one deer is marked to be picked up and carried
    bool bitesOnly = false;        // attacks deal 1 point: only bites kill
    PredatorTuning predators;

    int AnimalCount() const;
};

// A helper the fire buttons call.
struct HelperTuning {
    float seconds = 6.f;    // how long a call lasts
    float cooldown = 30.f;  // from a call to the next
    float reach = 12.f;     // fire: metres searched around the player; launcher: metres ahead to its zone
    int count = 1;          // fire: animals set alight per call
    int damage = 20;        // per fire entry or per projectile that hits
    float zone = 14.f;      // launcher: side of its square target zone, metres
};

// The landscape every level shares: the seed it grows from and the places it keeps clear.
struct WorldLayout {
    int seed = 7;
    glm::vec2 pond{18.f, 22.f};      // centre of the pond (x, z)
    float pondRadius = 14.f;
    glm::vec2 clearing{0.f, 0.f};    // kept free of trees and rocks
    float clearingRadius = 10.f;
    int trees = 420;
    int rocks = 120;
};

// A cub in front of the den.
struct CubSpot {
    glm::vec2 offset{0.f};   // metres from the den along world x and z
    float yaw = 0.f;         // degrees past the start point's
    std::string pose = "Sit";  // "Sit" or "Sleep"
};

// Where the den and its cubs stand, measured from the player's start point.
struct DenLayout {
    glm::vec2 offset{-9.f, 2.f};  // metres along the start's right and its forward
    float yaw = 90.f;             // degrees past the start point's
    std::array<CubSpot, 2> cubs{CubSpot{{-2.6f, 2.2f}, -30.f, "Sleep"}, CubSpot{{2.8f, 3.2f}, 40.f, "Sit"}};
};

// What the objective panel says in free roaming.
struct FreeModeText {
    std::string title = "FREE ROAMING";
    std::string hint = "The whole land is yours: every herd, no target. Hunt, drink and roam.";
    std::string objective = "Roam, hunt and drink as you like: there is no target here.";
};

struct LevelTable {
    static constexpr int kMaxLevels = 99;  // bound on a levels file's list

    std::vector<LevelTuning> levels;  // as many as the file lists (1..kMaxLevels); level n at n - 1
    float freeModeTimer = 1800.f;     // the free-roaming countdown, seconds
    FreeModeText freeModeText;
    WorldLayout world;
    DenLayout den;
    HelperTuning fire;                // the first fire button
    HelperTuning launcher;            // the second fire button

    // The levels file built into the program.
    static const LevelTable& BuiltIn();
    // Parses the text of a levels file over the built-in table; `origin` names it in the log.
    static LevelTable Parse(std::string_view text, std::string_view origin);
    // Reads a levels file; a missing or unreadable one gives the built-in table (logged).
    static LevelTable Load(const std::filesystem::path& file);
    // The directory of the data files: the content folder when one was chosen, else
    // PROWL_DATA_DIR when that environment variable is set, else the source tree's data/,
    // else data/ under the working directory.
    static std::filesystem::path DataDir();
    // The folder to read the data file `relative` ("species.json", "ui/main_menu.json")
    // from: the content folder when it holds that file, else the default one.
    static std::filesystem::path DirFor(const std::filesystem::path& relative);
    // Chooses the content folder (--content) and reads the tables again; empty goes back
    // to the default.
    static void UseContentDir(const std::filesystem::path& dir);
    static std::filesystem::path DefaultPath() { return DirFor("levels.json") / "levels.json"; }
    // Loads DefaultPath() (and the species file beside it) once per process run and keeps
    // it; Reload() reads them again.
    static const LevelTable& Shared();
    static void Reload();

    int Count() const { return int(levels.size()); }
    bool Has(int level) const { return level >= 1 && level <= Count(); }
    // The tuning of 1-based `level`; out of range gives level 1's (logged once per call).
    const LevelTuning& Level(int level) const;
};

}  // namespace prowl
