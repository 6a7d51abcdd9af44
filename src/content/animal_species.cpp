/*
 * Turns JSON species text into the table that Find and All read, and copies a row's numbers into
 * an AnimalAI. Read does the parsing for the built-in text and for files alike: BuiltIn starts it
 * from an empty list, Parse from a copy of BuiltIn, so a file need state just what it changes.
 * Parse and Load return a list and leave the shared table in Current alone until a caller hands
 * the list to Use. ApplySpecies copies values, so an animal set up before Use keeps the old
 * numbers.
 */
#include "content/animal_species.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "content/animal_builder.hpp"
#include "content/shipped_species.hpp"
#include "content/tags.hpp"
#include "engine/data_fields.hpp"
#include "engine/log.hpp"
#include "packages/animal_ai/animal_ai.hpp"

namespace prowl {

namespace {

using json = nlohmann::json;

// Must itself be a name PlanNamed knows, since ReadModel stores it without a further check.
constexpr std::string_view kFallbackPlan = "deer";
// Each species is looked up by name while a level is built: a table of a few dozen at most.
constexpr size_t kMaxSpecies = 64;
// Counted in bytes, not characters; a name of exactly 64 still passes.
constexpr size_t kMaxName = 64;

void Warn(std::string_view origin, const std::string& what) { Log::Warning("species", std::string(origin) + ": " + what); }

// Captures `where` by value, so the returned function stays valid after the caller's string is
// gone.
data_fields::Warn At(const std::string& where) {
    return [where](const std::string& what) { Warn(where, what); };
}

// [r, g, b] with each part 0..1; anything else is logged and leaves `out` as it was.
void ReadColor(const json& o, const char* key, std::optional<Color>& out, const data_fields::Warn& warn) {
    // The key must be present before the lookup below: operator[] on a const json object may not
    // be given a missing key.
    if (!o.contains(key)) return;
    const json& v = o[key];
    bool ok = v.is_array() && v.size() == 3;
    // `ok` stops the loop at the first bad part, and is_number comes before get, which would throw
    // on a string.
    for (size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number() && v[i].get<double>() >= 0.0 && v[i].get<double>() <= 1.0;
    if (!ok) {
        warn(std::string("'") + key + "' must be [r, g, b] with parts 0 to 1");
        return;
    }
    out = Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), 1.f);
}

// A model no body plan has is drawn as the species' earlier plan, said out loud.
void ReadModel(const json& o, AnimalSpecies& s, const data_fields::Warn& warn) {
    // For a species new to the table s.model is its own name, so an entry "zebra" with no model
    // finds the zebra plan. An entry "fox" with no model and no such plan goes on to the warning
    // and is drawn as "deer".
    std::string model = s.model;
    if (!data_fields::Words(o, "model", model, warn) && AnimalBuilder::PlanNamed(s.model)) return;
    if (AnimalBuilder::PlanNamed(model)) {
        s.model = model;
        return;
    }
    // A bad model on a species that already had a good plan keeps that plan; kFallbackPlan is for
    // when neither name is known.
    const std::string fallback = AnimalBuilder::PlanNamed(s.model) ? s.model : std::string(kFallbackPlan);
    warn("unknown model '" + model + "'; drawn as " + fallback);
    s.model = fallback;
}

// `value` has to be a reference: callers pass the variable that the `read` argument's call fills
// in, and a copy could be taken before that call runs. When `read` is false `out` is untouched, so
// a value left over from the previous field is never stored.
template <class T>
void Keep(std::optional<T>& out, bool read, const T& value) {
    if (read) out = value;
}

// The parts a species changes on its plan; each read only when given and good.
void ReadParts(const json& o, BodyParts& p, const data_fields::Warn& warn) {
    if (!o.is_object()) {
        warn("'parts' must be an object");
        return;
    }
    std::string horns;
    if (data_fields::Words(o, "horns", horns, warn)) {
        if (AnimalBuilder::KnowsHorns(horns)) p.horns = horns;
        else warn("unknown horns '" + horns + "'; keeping the plan's");
    }
    bool flag = false;
    Keep(p.mane, data_fields::Flag(o, "mane", flag, warn), flag);
    Keep(p.tuft, data_fields::Flag(o, "tuft", flag, warn), flag);
    float metres = 0.f;
    Keep(p.tail, data_fields::Number(o, "tail", metres, 0.f, 2.f, warn), metres);
    Keep(p.legs, data_fields::Number(o, "legs", metres, 0.1f, 2.5f, warn), metres);
    Keep(p.neck, data_fields::Number(o, "neck", metres, 0.f, 2.f, warn), metres);
}

// Reads `text` over `base`: a species of the same name starts from the base's numbers.
std::vector<AnimalSpecies> Read(std::string_view text, std::string_view origin, std::vector<AnimalSpecies> base) {
    // With exceptions turned off, malformed text gives a discarded value, which the next test
    // catches.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("species") || !doc["species"].is_array()) {
        Warn(origin, "no 'species' list; using the built-in species");
        return base;
    }
    size_t read = 0;
    for (const json& o : doc["species"]) {
        // Counts entries of the list, skipped ones included, and not rows of the table: the 65th
        // entry ends the loop even if earlier ones had no name.
        if (++read > kMaxSpecies) {
            Warn(origin, "more than " + std::to_string(kMaxSpecies) + " species; the rest are left out");
            break;
        }
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
            Warn(origin, "a species without a name is skipped");
            continue;
        }
        const std::string name = o["name"].get<std::string>();
        if (name.size() > kMaxName) {
            Warn(origin, "a species name longer than " + std::to_string(kMaxName) + " bytes is skipped");
            continue;
        }
        const std::string where = std::string(origin) + " " + name;
        AnimalSpecies* s = nullptr;
        for (AnimalSpecies& b : base)
            if (b.name == name) s = &b;
        // `s` points into `base`, and push_back may move the rows, so it is looked up afresh for
        // each entry. A name that appears twice in one text finds its earlier row and changes it
        // further.
        if (!s) {
            base.push_back(AnimalSpecies{});
            s = &base.back();
            s->name = s->model = name;
        }
        const data_fields::Warn warn = At(where);
        ReadModel(o, *s, warn);
        data_fields::Number(o, "size", s->size, 0.2f, 4.f, warn);
        // `coat` is null both when the key is absent and when it is not an object; the else branch
        // warns for the second case alone.
        if (const json* coat = o.contains("coat") && o["coat"].is_object() ? &o["coat"] : nullptr) {
            ReadColor(*coat, "color", s->coat, warn);
            ReadColor(*coat, "second", s->coatSecond, warn);
            ReadColor(*coat, "pattern", s->coatPattern, warn);
        } else if (o.contains("coat")) {
            warn("'coat' must be an object");
        }
        if (o.contains("parts")) ReadParts(o["parts"], s->parts, warn);
        data_fields::Whole(o, "health", s->health, 1, 100000, warn);
        data_fields::Whole(o, "aggression", s->aggression, 0, 10, warn);
        data_fields::Number(o, "walkSpeed", s->walkSpeed, 0.f, 50.f, warn);
        data_fields::Number(o, "runSpeed", s->runSpeed, 0.f, 50.f, warn);
        data_fields::Number(o, "stamina", s->stamina, 0.f, 600.f, warn);
        data_fields::Number(o, "staminaRecovery", s->staminaRecovery, 0.f, 100.f, warn);
        data_fields::Number(o, "fatigueAfter", s->fatigueAfter, 0.f, 600.f, warn);
        data_fields::Number(o, "fatigueSeconds", s->fatigueSeconds, 0.f, 600.f, warn);
        data_fields::Number(o, "tiredSpeed", s->tiredSpeed, 0.1f, 1.f, warn);
        data_fields::Number(o, "damage", s->damage, 0.f, 1000.f, warn);
        data_fields::Number(o, "attackRange", s->attackRange, 0.f, 20.f, warn);
        data_fields::Number(o, "attackCooldown", s->attackCooldown, 0.f, 60.f, warn);
        data_fields::Number(o, "detectionRadius", s->detectionRadius, 0.f, 200.f, warn);
    }
    return base;
}

// Built on first use, so it does not depend on the order in which other files' statics start. It
// is a copy, which leaves BuiltIn intact when Use replaces it.
std::vector<AnimalSpecies>& Current() {
    static std::vector<AnimalSpecies> table = AnimalSpeciesTable::BuiltIn();
    return table;
}

}  // namespace

const std::vector<AnimalSpecies>& AnimalSpeciesTable::BuiltIn() {
    static const std::vector<AnimalSpecies> built = Read(kShippedSpecies, "built-in species", {});
    return built;
}

// Read takes its base by value, so the built-in rows are copied and not altered.
std::vector<AnimalSpecies> AnimalSpeciesTable::Parse(std::string_view text, std::string_view origin) {
    return Read(text, origin, BuiltIn());
}

std::vector<AnimalSpecies> AnimalSpeciesTable::Load(const std::filesystem::path& file) {
    std::string why;
    std::optional<std::string> text = data_fields::ReadText(file, why);
    if (!text) {
        Warn(file.string(), "cannot be read (" + why + "); using the built-in species");
        return BuiltIn();
    }
    return Parse(*text, file.string());
}

// Replacing the table frees its old rows: pointers from Find and spans from All taken earlier must
// not be used afterwards.
void AnimalSpeciesTable::Use(std::vector<AnimalSpecies> species) {
    if (!species.empty()) Current() = std::move(species);
}

const AnimalSpecies* AnimalSpeciesTable::Find(std::string_view name) {
    for (const auto& s : Current())
        if (s.name == name) return &s;
    return nullptr;
}

std::span<const AnimalSpecies> AnimalSpeciesTable::All() { return Current(); }

// Takes over the behaviour numbers; model, size, coat and parts are not applied here.
bool ApplySpecies(AnimalAI& ai, std::string_view name) {
    // Set before the lookup, so the tag changes even when the name is unknown and false is
    // returned.
    ai.playerTag = std::string(kPlayerTag);
    const AnimalSpecies* s = AnimalSpeciesTable::Find(name);
    if (!s) {
        Log::Warning("animal_ai", "unknown species '" + std::string(name) + "'");
        return false;
    }
    ai.species = s->name;
    // Current health is refilled too: applying a species with 80 health to an animal down to 10
    // puts it at 80.
    ai.startingHealth = ai.currentHealth = s->health;
    ai.aggression = s->aggression;
    ai.walkSpeed = s->walkSpeed;
    ai.runSpeed = s->runSpeed;
    ai.stamina = s->stamina;
    ai.staminaRecovery = s->staminaRecovery;
    ai.fatigueAfter = s->fatigueAfter;
    ai.fatigueSeconds = s->fatigueSeconds;
    ai.tiredSpeed = s->tiredSpeed;
    ai.attackDamage = s->damage;
    ai.attackRange = s->attackRange;
    ai.attackCooldown = s->attackCooldown;
    ai.detectionRadius = s->detectionRadius;
    return true;
}

}  // namespace prowl
