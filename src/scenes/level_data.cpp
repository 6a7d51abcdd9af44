/*
 * Reads levels files into LevelTable values by laying the fields of a JSON document over a copy of
 * a base table, so whatever the document leaves out keeps the base's value. Read does this for
 * both cases: the text carried in the program goes over a blank table once, and a file on disk
 * goes over that result. The section readers log what they cannot use and go on with the rest. The
 * shared table and the content folder are function statics; the folder must be chosen and the
 * species table loaded before levels are parsed, because animal groups are checked against the
 * species by name.
 */
#include "scenes/level_data.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include <nlohmann/json.hpp>

#include "content/animal_species.hpp"
#include "engine/data_fields.hpp"
#include "engine/log.hpp"
#include "scenes/shipped_levels.hpp"

#ifndef PROWL_SOURCE_DATA_DIR
#define PROWL_SOURCE_DATA_DIR "data"
#endif

namespace prowl {

namespace {

using json = nlohmann::json;

void Warn(std::string_view origin, const std::string& what) {
    Log::Warning("levels", std::string(origin) + ": " + what);
}

// The callback keeps its own copy of the place name, because callers often pass a temporary such
// as std::string(where) + " predators", and a view would depend on that text staying alive.
data_fields::Warn At(std::string_view where) {
    return [where = std::string(where)](const std::string& what) { Warn(where, what); };
}

bool ReadFloat(const json& o, const char* key, float& out, float lo, float hi, std::string_view where) {
    return data_fields::Number(o, key, out, lo, hi, At(where));
}

bool ReadInt(const json& o, const char* key, int& out, int lo, int hi, std::string_view where) {
    return data_fields::Whole(o, key, out, lo, hi, At(where));
}

bool ReadBool(const json& o, const char* key, bool& out, std::string_view where) {
    return data_fields::Flag(o, key, out, At(where));
}

bool ReadString(const json& o, const char* key, std::string& out, std::string_view where) {
    return data_fields::Words(o, key, out, At(where));
}

// Every animal is a body in the physics world and a drawn model: a level keeps to what a
// phone simulates at a steady frame rate.
constexpr int kMaxAnimals = 400;

// Positions stay well inside the 240 m terrain, away from its raised rim.
constexpr float kMapLimit = 95.f;

// Array and size are tested before the elements are touched. The limit is inclusive: [95, -95]
// passes, [95.5, 0] does not.
bool IsPoint(const json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() &&
           std::isfinite(v[0].get<double>()) && std::isfinite(v[1].get<double>()) &&
           std::abs(v[0].get<double>()) <= kMapLimit && std::abs(v[1].get<double>()) <= kMapLimit;
}

// Takes a point whole or not at all: out is written only after both coordinates pass, so [200, 10]
// leaves the earlier x and z in place together.
void ReadPoint(const json& o, const char* key, glm::vec2& out, std::string_view where) {
    if (!o.contains(key)) return;
    if (!IsPoint(o[key])) {
        Warn(where, std::string("'") + key + "' must be [x, z] within " + std::to_string(int(kMapLimit)) + " m");
        return;
    }
    out = {o[key][0].get<float>(), o[key][1].get<float>()};
}

// Builds the new list aside and puts it in place only when at least one group is usable. It then
// replaces the old animals completely; the two lists are not merged.
void ReadAnimals(const json& o, LevelTuning& s, std::string_view where) {
    if (!o.contains("animals")) return;
    if (!o["animals"].is_array()) {
        Warn(where, "'animals' must be a list; keeping the built-in animals");
        return;
    }
    std::vector<AnimalGroup> groups;
    int total = 0;
    for (const json& g : o["animals"]) {
        if (total >= kMaxAnimals) {
            Warn(where, "more than " + std::to_string(kMaxAnimals) + " animals; the rest are left out");
            break;
        }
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
        ReadInt(g, "herd", a.herd, 0, AnimalGroup::kMaxHerd, where);
        // The group that crosses the limit is cut to what still fits: with 395 animals taken and a
        // group of 10, count becomes 5. The check at the top of the loop means at least 1 is left
        // here.
        if (total + a.count > kMaxAnimals) {
            Warn(where, "more than " + std::to_string(kMaxAnimals) + " animals; the rest are left out");
            a.count = kMaxAnimals - total;
            groups.push_back(std::move(a));
            break;
        }
        total += a.count;
        groups.push_back(std::move(a));
    }
    if (groups.empty()) {
        Warn(where, "no usable animals; keeping the built-in animals");
        return;
    }
    s.animals = std::move(groups);
}

// The object under `key`; none when it is missing or (logged) not an object.
const json* Section(const json& doc, const char* key, std::string_view origin) {
    // The key is tested first because operator[] on a const json must not be given a missing key.
    // The returned pointer refers into doc and is valid only while doc lives.
    if (!doc.contains(key)) return nullptr;
    if (!doc[key].is_object()) {
        Warn(origin, std::string("'") + key + "' must be an object");
        return nullptr;
    }
    return &doc[key];
}

// Reads over whatever s already holds, so a file can name just the fields it changes. The target
// check at the end needs the animals to be read before it.
void ReadLevel(const json& o, LevelTuning& s, std::string_view where) {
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
    ReadBool(o, "tutorial", s.tutorial, where);
    ReadBool(o, "carry", s.carry, where);
    ReadBool(o, "bitesOnly", s.bitesOnly, where);
    if (const json* p = Section(o, "predators", where)) {
        ReadFloat(*p, "notice", s.predators.notice, 0.f, 300.f, std::string(where) + " predators");
        ReadFloat(*p, "giveUp", s.predators.giveUp, 0.f, 300.f, std::string(where) + " predators");
        ReadFloat(*p, "damage", s.predators.damage, 0.f, 100.f, std::string(where) + " predators");
        ReadFloat(*p, "calm", s.predators.calm, 15.f, 600.f, std::string(where) + " predators");
        ReadFloat(*p, "stagger", s.predators.stagger, 0.f, 120.f, std::string(where) + " predators");
        ReadFloat(*p, "announce", s.predators.announce, 1.f, 10.f, std::string(where) + " predators");
        ReadFloat(*p, "startGap", s.predators.startGap, 40.f, 80.f, std::string(where) + " predators");
    }
    // A target beyond the animals on the map could never be reached.
    if (s.target > s.AnimalCount()) {
        // Three groups of 4 make 12, so a target of 15 becomes 12. A new level with no usable
        // animals gets 0 here, and Read then ends the list before it.
        Warn(where, "target " + std::to_string(s.target) + " is more than its " + std::to_string(s.AnimalCount()) +
                        " animals; the target becomes " + std::to_string(s.AnimalCount()));
        s.target = s.AnimalCount();
    }
}

void ReadHelper(const json& doc, const char* key, HelperTuning& h, std::string_view origin) {
    if (!doc.contains(key)) return;
    const std::string where = std::string(origin) + " helper " + key;
    const json& o = doc[key];
    if (!o.is_object()) {
        Warn(where, "must be an object");
        return;
    }
    ReadFloat(o, "seconds", h.seconds, 0.5f, 600.f, where);
    ReadFloat(o, "cooldown", h.cooldown, 0.f, 3600.f, where);
    ReadFloat(o, "reach", h.reach, 1.f, 100.f, where);
    ReadInt(o, "count", h.count, 1, 20, where);
    ReadInt(o, "damage", h.damage, 0, 10000, where);
    ReadFloat(o, "zone", h.zone, 1.f, 100.f, where);
}

void ReadFreeMode(const json& doc, LevelTable& t, std::string_view origin) {
    const json* section = Section(doc, "freeMode", origin);
    if (!section) return;
    const json& o = *section;
    const std::string where = std::string(origin) + " freeMode";
    ReadFloat(o, "timer", t.freeModeTimer, 10.f, 36000.f, where);
    ReadString(o, "title", t.freeModeText.title, where);
    ReadString(o, "hint", t.freeModeText.hint, where);
    ReadString(o, "objective", t.freeModeText.objective, where);
}

void ReadWorld(const json& doc, WorldLayout& w, std::string_view origin) {
    const json* section = Section(doc, "world", origin);
    if (!section) return;
    const json& o = *section;
    const std::string where = std::string(origin) + " world";
    ReadInt(o, "seed", w.seed, 0, 1 << 30, where);
    ReadPoint(o, "pond", w.pond, where);
    ReadFloat(o, "pondRadius", w.pondRadius, 2.f, 40.f, where);
    ReadPoint(o, "clearing", w.clearing, where);
    ReadFloat(o, "clearingRadius", w.clearingRadius, 0.f, 60.f, where);
    ReadInt(o, "trees", w.trees, 0, 5000, where);
    ReadInt(o, "rocks", w.rocks, 0, 2000, where);
}

// The den's cubs strike one of the poses their animator knows.
void ReadCub(const json& o, CubSpot& c, const std::string& where) {
    if (!o.is_object()) {
        Warn(where, "must be an object");
        return;
    }
    ReadPoint(o, "offset", c.offset, where);
    ReadFloat(o, "yaw", c.yaw, -360.f, 360.f, where);
    // Read into a copy first, so a name other than the two accepted poses never reaches c.pose.
    // The comparison is exact: "sleep" is refused and logged.
    std::string pose = c.pose;
    if (ReadString(o, "pose", pose, where)) {
        if (pose == "Sit" || pose == "Sleep") c.pose = pose;
        else Warn(where, "unknown pose '" + pose + "'; keeping '" + c.pose + "'");
    }
}

void ReadDen(const json& doc, DenLayout& d, std::string_view origin) {
    const json* section = Section(doc, "den", origin);
    if (!section) return;
    const json& o = *section;
    const std::string where = std::string(origin) + " den";
    ReadPoint(o, "offset", d.offset, where);
    ReadFloat(o, "yaw", d.yaw, -360.f, 360.f, where);
    if (!o.contains("cubs")) return;
    // The count has to match because cubs is a fixed array of two: a list of one or three is
    // refused as a whole, while the offset and yaw read above stay in force.
    if (!o["cubs"].is_array() || o["cubs"].size() != d.cubs.size()) {
        Warn(where, "'cubs' must list " + std::to_string(d.cubs.size()) + " cubs; keeping the built-in ones");
        return;
    }
    for (size_t i = 0; i < d.cubs.size(); ++i) ReadCub(o["cubs"][i], d.cubs[i], where + " cub " + std::to_string(i + 1));
}

LevelTable Read(std::string_view text, std::string_view origin, LevelTable t) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Warn(origin, "not a JSON object; using the built-in levels");
        return t;
    }
    // These sections are read before the levels, so they count even when the 'levels' list is
    // unusable and the base's levels are kept.
    ReadFreeMode(doc, t, origin);
    ReadWorld(doc, t.world, origin);
    ReadDen(doc, t.den, origin);
    if (const json* helpers = Section(doc, "helpers", origin)) {
        ReadHelper(*helpers, "fire", t.fire, origin);
        ReadHelper(*helpers, "launcher", t.launcher, origin);
    }
    if (!doc.contains("levels") || !doc["levels"].is_array()) {
        Warn(origin, "no 'levels' list; using the built-in levels");
        return t;
    }
    const json& list = doc["levels"];
    if (list.empty()) {
        Warn(origin, "an empty 'levels' list; using the built-in levels");
        return t;
    }
    if (list.size() > size_t(LevelTable::kMaxLevels))
        Warn(origin, std::to_string(list.size()) + " levels; only the first " + std::to_string(LevelTable::kMaxLevels) +
                         " are played");
    const size_t count = std::min(list.size(), size_t(LevelTable::kMaxLevels));
    std::vector<LevelTuning> levels;
    // The file's list decides the length: 3 levels over a base of 10 give 3. Levels are paired
    // with the base by position alone, so moving one in the file changes what its missing fields
    // fall back to.
    for (size_t i = 0; i < count; ++i) {
        const std::string where = std::string(origin) + " level " + std::to_string(i + 1);
        // A level the base table has is read over it; a new one starts blank and needs animals.
        const bool known = i < t.levels.size();
        LevelTuning level = known ? t.levels[i] : LevelTuning{};
        ReadLevel(list[i], level, where);
        // Ending the list, not skipping the entry, keeps the numbering: a skipped level 11 would
        // turn the file's level 12 into 11. While the base has a level, the first entry is never
        // dropped here, so the result is not empty.
        if (!known && level.animals.empty()) {
            Warn(where, "has no usable animals; the list ends before it");
            break;
        }
        levels.push_back(std::move(level));
    }
    t.levels = std::move(levels);
    return t;
}

}  // namespace

int LevelTuning::AnimalCount() const {
    int n = 0;
    for (const AnimalGroup& g : animals) n += g.count;
    return n;
}

// Reads over a blank table and not through Parse, which itself calls BuiltIn. The result is made
// on the first call and is the base that each Parse copies.
const LevelTable& LevelTable::BuiltIn() {
    static const LevelTable built = Read(kShippedLevels, "built-in levels", LevelTable{});
    return built;
}

LevelTable LevelTable::Parse(std::string_view text, std::string_view origin) { return Read(text, origin, BuiltIn()); }

LevelTable LevelTable::Load(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = data_fields::ReadText(file, why);
    if (!text) {
        Warn(file.string(), "cannot be read (" + why + "); using the built-in levels");
        return BuiltIn();
    }
    return Parse(*text, file.string());
}

namespace {
std::filesystem::path& ContentDir() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path DefaultDataDir();
}  // namespace

// The folder is set before Reload, because DirFor consults it while Reload looks for both files.
void LevelTable::UseContentDir(const std::filesystem::path& dir) {
    ContentDir() = dir;
    Reload();
}

std::filesystem::path LevelTable::DataDir() { return ContentDir().empty() ? DefaultDataDir() : ContentDir(); }

// Decides file by file: a content folder holding only levels.json supplies the levels, while
// species.json still comes from the default folder. A failed lookup counts as not found and does
// not throw.
std::filesystem::path LevelTable::DirFor(const std::filesystem::path& relative) {
    std::error_code ec;
    if (!ContentDir().empty() && std::filesystem::exists(ContentDir() / relative, ec)) return ContentDir();
    return DefaultDataDir();
}

namespace {
std::filesystem::path DefaultDataDir() {
    if (const char* dir = std::getenv("PROWL_DATA_DIR"); dir && *dir) return std::filesystem::path(dir);
    std::filesystem::path source(PROWL_SOURCE_DATA_DIR);
    std::error_code ec;
    if (std::filesystem::exists(source / "levels.json", ec)) return source;
    return std::filesystem::path("data");
}
}  // namespace

namespace {
// The species are installed first: ReadAnimals skips a group whose species the table does not
// know, so the other order could lose animals. The initialiser runs once, on the first call from
// Shared or Reload.
LevelTable& SharedTable() {
    static LevelTable t = [] {
        AnimalSpeciesTable::Use(AnimalSpeciesTable::Load(LevelTable::DirFor("species.json") / "species.json"));
        return LevelTable::Load(LevelTable::DefaultPath());
    }();
    return t;
}
}  // namespace

const LevelTable& LevelTable::Shared() { return SharedTable(); }
// Assigns into the same object, so a reference from Shared stays valid and shows the new values.
// The levels vector is replaced, though, so a LevelTuning reference taken earlier must be fetched
// again.
void LevelTable::Reload() {
    AnimalSpeciesTable::Use(AnimalSpeciesTable::Load(DirFor("species.json") / "species.json"));
    SharedTable() = Load(DefaultPath());
}

// The fallback needs at least one level in the table. With 10 levels, Level(10) gives index 9,
// while Level(0) and Level(11) give level 1.
const LevelTuning& LevelTable::Level(int level) const {
    if (level < 1 || level > int(levels.size())) {
        Log::Warning("levels", "no level " + std::to_string(level) + "; playing level 1");
        return levels.front();
    }
    return levels[size_t(level - 1)];
}

}  // namespace prowl
