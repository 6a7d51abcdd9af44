#include "scenes/level_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/log.hpp"
#include "packages/animal_ai/animal_species.hpp"

#ifndef PROWL_SOURCE_DATA_DIR
#define PROWL_SOURCE_DATA_DIR "data"
#endif

namespace prowl {

namespace {

using json = nlohmann::json;

void Warn(std::string_view origin, const std::string& what) {
    Log::Warning("levels", std::string(origin) + ": " + what);
}

LevelSpec Make(std::string title, std::string hint, float timer, int target, int reward, glm::vec2 center,
               glm::vec2 start, float yaw, float thirst, std::vector<AnimalGroup> animals) {
    LevelSpec s;
    s.title = std::move(title);
    s.hint = std::move(hint);
    s.timer = timer;
    s.target = target;
    s.starReward = reward;
    s.center = center;
    s.radius = 22.f;
    s.start = start;
    s.startYaw = yaw;
    s.thirstPerTick = thirst;
    s.animals = std::move(animals);
    return s;
}

bool ReadFloat(const json& o, const char* key, float& out, float lo, float hi, std::string_view where) {
    if (!o.contains(key)) return false;
    const json& v = o[key];
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        Warn(where, std::string("'") + key + "' must be a number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + "; keeping " + std::to_string(out));
        return false;
    }
    out = v.get<float>();
    return true;
}

bool ReadInt(const json& o, const char* key, int& out, int lo, int hi, std::string_view where) {
    if (!o.contains(key)) return false;
    const json& v = o[key];
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
        Warn(where, std::string("'") + key + "' must be a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + "; keeping " + std::to_string(out));
        return false;
    }
    out = v.get<int>();
    return true;
}

bool ReadBool(const json& o, const char* key, bool& out, std::string_view where) {
    if (!o.contains(key)) return false;
    if (!o[key].is_boolean()) {
        Warn(where, std::string("'") + key + "' must be true or false");
        return false;
    }
    out = o[key].get<bool>();
    return true;
}

bool ReadString(const json& o, const char* key, std::string& out, std::string_view where) {
    if (!o.contains(key)) return false;
    if (!o[key].is_string()) {
        Warn(where, std::string("'") + key + "' must be a text");
        return false;
    }
    out = o[key].get<std::string>();
    return true;
}

// Positions stay well inside the 240 m terrain, away from its raised rim.
constexpr float kMapLimit = 95.f;

bool IsPoint(const json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
           std::isfinite(v[0].get<double>()) && std::isfinite(v[1].get<double>()) &&
           std::abs(v[0].get<double>()) <= kMapLimit && std::abs(v[1].get<double>()) <= kMapLimit;
}

void ReadPoint(const json& o, const char* key, glm::vec2& out, std::string_view where) {
    if (!o.contains(key)) return;
    if (!IsPoint(o[key])) {
        Warn(where, std::string("'") + key + "' must be [x, z] within " + std::to_string(int(kMapLimit)) + " m");
        return;
    }
    out = {o[key][0].get<float>(), o[key][1].get<float>()};
}

void ReadAnimals(const json& o, LevelSpec& s, std::string_view where) {
    if (!o.contains("animals")) return;
    if (!o["animals"].is_array()) {
        Warn(where, "'animals' must be a list; keeping the built-in animals");
        return;
    }
    std::vector<AnimalGroup> groups;
    for (const json& g : o["animals"]) {
        AnimalGroup a;
        if (!g.is_object() || !g.contains("species") || !g["species"].is_string()) {
            Warn(where, "an animal group without a species is skipped");
            continue;
        }
        a.species = g["species"].get<std::string>();
        if (!AnimalSpeciesTable::Find(a.species)) {
            Warn(where, "unknown species '" + a.species + "' is skipped");
            continue;
        }
        ReadInt(g, "count", a.count, 1, 20, where);
        ReadInt(g, "herd", a.herd, 0, 1000, where);
        groups.push_back(std::move(a));
    }
    if (groups.empty()) {
        Warn(where, "no usable animals; keeping the built-in animals");
        return;
    }
    s.animals = std::move(groups);
}

void ReadLevel(const json& o, LevelSpec& s, std::string_view where) {
    if (!o.is_object()) {
        Warn(where, "not an object; keeping the built-in level");
        return;
    }
    ReadString(o, "title", s.title, where);
    ReadString(o, "hint", s.hint, where);
    ReadFloat(o, "timer", s.timer, 10.f, 36000.f, where);
    ReadInt(o, "target", s.target, 1, 200, where);
    ReadInt(o, "starReward", s.starReward, 0, 100000, where);
    ReadPoint(o, "center", s.center, where);
    ReadFloat(o, "radius", s.radius, 4.f, 60.f, where);
    ReadPoint(o, "start", s.start, where);
    ReadFloat(o, "startYaw", s.startYaw, -360.f, 360.f, where);
    ReadFloat(o, "thirstPerTick", s.thirstPerTick, 0.f, 10.f, where);
    ReadAnimals(o, s, where);
    ReadBool(o, "carry", s.carry, where);
    ReadBool(o, "launcher", s.launcher, where);
    ReadBool(o, "bitesOnly", s.bitesOnly, where);
    if (o.contains("fires")) {
        if (!o["fires"].is_array() || !std::all_of(o["fires"].begin(), o["fires"].end(), IsPoint)) {
            Warn(where, "'fires' must be a list of [x, z]; keeping the built-in fires");
        } else {
            s.fires.clear();
            for (const json& p : o["fires"]) s.fires.push_back({p[0].get<float>(), p[1].get<float>()});
        }
    }
    // A target beyond the animals on the map could never be reached.
    if (s.target > s.AnimalCount()) {
        Warn(where, "target " + std::to_string(s.target) + " is more than its " + std::to_string(s.AnimalCount()) +
                        " animals; the target becomes " + std::to_string(s.AnimalCount()));
        s.target = s.AnimalCount();
    }
}

}  // namespace

int LevelSpec::AnimalCount() const {
    int n = 0;
    for (const AnimalGroup& g : animals) n += g.count;
    return n;
}

LevelTable LevelTable::Defaults() {
    LevelTable t;
    t.levels = {
        Make("The Meadow", "Deer graze by the pond. Walk up (WASD), press F to pick up the marked deer, then bite (J).",
             180.f, 3, 600, {2.f, 10.f}, {-2.f, -8.f}, 10.f, 0.04f, {{"deer", 3, 1}, {"hare", 2, 0}}),
        Make("Boar Woods", "Boars are slow but tough: claw them (K) and finish them with a bite.", 210.f, 4, 800,
             {-40.f, 30.f}, {-28.f, 14.f}, -35.f, 0.05f, {{"boar", 3, 0}, {"deer", 3, 2}}),
        Make("Hyena Hills", "A hyena hunts you back. Keep your health up and fire scares the herd.", 240.f, 5, 1000,
             {45.f, -25.f}, {30.f, -12.f}, 130.f, 0.06f, {{"zebra", 3, 3}, {"hare", 2, 0}, {"hyena", 1, 0}}),
        Make("Hunter's Ridge", "A hunter's launcher fires into the herd. Drink at the pond when thirsty (E).", 270.f, 6,
             1200, {-40.f, -45.f}, {-26.f, -30.f}, -140.f, 0.07f,
             {{"boar", 2, 0}, {"buffalo", 2, 4}, {"deer", 2, 5}, {"hyena", 1, 0}}),
        Make("Zebra Plain", "Wolves roam the plain. Sprint (Shift) to run down the zebras.", 300.f, 7, 1400,
             {50.f, 50.f}, {36.f, 36.f}, 45.f, 0.08f, {{"zebra", 5, 6}, {"wolf", 1, 0}, {"hare", 2, 0}}),
        Make("Buffalo Valley", "Buffalo take many hits. Bite to finish them.", 330.f, 8, 1600, {-65.f, 0.f},
             {-50.f, 0.f}, -90.f, 0.09f, {{"buffalo", 4, 7}, {"deer", 3, 8}, {"hyena", 2, 0}}),
        Make("Fire Canyon", "Fires burn in the canyon and two wolves guard it.", 360.f, 9, 1800, {15.f, -65.f},
             {14.f, -48.f}, 180.f, 0.1f, {{"deer", 4, 9}, {"boar", 3, 0}, {"wolf", 2, 0}, {"hare", 2, 0}}),
        Make("Dry Steppe", "Little water here: drink before you go. Launcher and fire in the steppe.", 390.f, 10,
             2000, {65.f, 10.f}, {48.f, 12.f}, 90.f, 0.11f,
             {{"zebra", 4, 10}, {"boar", 3, 0}, {"wolf", 2, 0}, {"hyena", 1, 0}, {"hare", 2, 0}}),
        Make("Wolf Forest", "The pack lives here. Fight them one at a time.", 420.f, 11, 2200, {-15.f, 65.f},
             {-8.f, 48.f}, 0.f, 0.11f,
             {{"buffalo", 3, 11}, {"deer", 4, 12}, {"wolf", 3, 0}, {"hyena", 2, 0}, {"hare", 1, 0}}),
        Make("The Last Hunt", "Claws barely scratch now: only bites kill. Get close and bite (J).", 480.f, 12, 2600,
             {55.f, -60.f}, {40.f, -46.f}, 135.f, 0.12f,
             {{"deer", 4, 13}, {"zebra", 3, 14}, {"boar", 2, 0}, {"wolf", 2, 0}, {"hyena", 2, 0}, {"hare", 1, 0}}),
    };
    t.levels[0].carry = true;
    t.levels[2].fires = {{52.f, -30.f}};
    t.levels[3].launcher = true;
    t.levels[4].fires = {{58.f, 42.f}};
    t.levels[4].launcher = true;
    t.levels[6].fires = {{8.f, -72.f}, {24.f, -70.f}, {16.f, -58.f}};
    t.levels[7].fires = {{72.f, 2.f}, {70.f, 20.f}};
    t.levels[7].launcher = true;
    t.levels[8].launcher = true;
    t.levels[9].fires = {{62.f, -66.f}, {48.f, -68.f}};
    t.levels[9].launcher = true;
    t.levels[9].bitesOnly = true;
    return t;
}

LevelTable LevelTable::Parse(std::string_view text, std::string_view origin) {
    LevelTable t = Defaults();
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Warn(origin, "not a JSON object; using the built-in levels");
        return t;
    }
    if (doc.contains("freeMode")) {
        if (doc["freeMode"].is_object())
            ReadFloat(doc["freeMode"], "timer", t.freeModeTimer, 10.f, 36000.f, std::string(origin) + " freeMode");
        else
            Warn(origin, "'freeMode' must be an object");
    }
    if (!doc.contains("levels") || !doc["levels"].is_array()) {
        Warn(origin, "no 'levels' list; using the built-in levels");
        return t;
    }
    const json& list = doc["levels"];
    if (list.size() != size_t(kLevels))
        Warn(origin, std::to_string(list.size()) + " levels instead of " + std::to_string(kLevels) +
                         "; the others keep their built-in tuning");
    for (size_t i = 0; i < list.size() && i < size_t(kLevels); ++i)
        ReadLevel(list[i], t.levels[i], std::string(origin) + " level " + std::to_string(i + 1));
    return t;
}

LevelTable LevelTable::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Warn(file.string(), "cannot be read; using the built-in levels");
        return Defaults();
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

std::filesystem::path LevelTable::DefaultPath() {
    if (const char* dir = std::getenv("PROWL_DATA_DIR"); dir && *dir) return std::filesystem::path(dir) / "levels.json";
    std::filesystem::path source = std::filesystem::path(PROWL_SOURCE_DATA_DIR) / "levels.json";
    std::error_code ec;
    if (std::filesystem::exists(source, ec)) return source;
    return std::filesystem::path("data") / "levels.json";
}

namespace {
LevelTable& SharedTable() {
    static LevelTable t = LevelTable::Load(LevelTable::DefaultPath());
    return t;
}
}  // namespace

const LevelTable& LevelTable::Shared() { return SharedTable(); }
void LevelTable::Reload() { SharedTable() = Load(DefaultPath()); }

const LevelSpec& LevelTable::Level(int level) const {
    if (level < 1 || level > int(levels.size())) {
        Log::Warning("levels", "no level " + std::to_string(level) + "; playing level 1");
        return levels.front();
    }
    return levels[size_t(level - 1)];
}

}  // namespace prowl
