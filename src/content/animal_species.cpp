#include "content/animal_species.hpp"

#include <optional>

#include <nlohmann/json.hpp>

#include "content/shipped_species.hpp"
#include "content/tags.hpp"
#include "engine/data_fields.hpp"
#include "engine/log.hpp"
#include "packages/animal_ai/animal_ai.hpp"

namespace prowl {

namespace {

using json = nlohmann::json;

void Warn(std::string_view origin, const std::string& what) { Log::Warning("species", std::string(origin) + ": " + what); }

data_fields::Warn At(const std::string& where) {
    return [where](const std::string& what) { Warn(where, what); };
}

// Reads `text` over `base`: a species of the same name starts from the base's numbers.
std::vector<AnimalSpecies> Read(std::string_view text, std::string_view origin, std::vector<AnimalSpecies> base) {
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("species") || !doc["species"].is_array()) {
        Warn(origin, "no 'species' list; using the built-in species");
        return base;
    }
    for (const json& o : doc["species"]) {
        if (!o.is_object() || !o.contains("name") || !o["name"].is_string() || o["name"].get<std::string>().empty()) {
            Warn(origin, "a species without a name is skipped");
            continue;
        }
        const std::string name = o["name"].get<std::string>();
        const std::string where = std::string(origin) + " " + name;
        AnimalSpecies* s = nullptr;
        for (AnimalSpecies& b : base)
            if (b.name == name) s = &b;
        if (!s) {
            base.push_back(AnimalSpecies{});
            s = &base.back();
            s->name = s->model = name;
        }
        const data_fields::Warn warn = At(where);
        data_fields::Words(o, "model", s->model, warn);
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

std::vector<AnimalSpecies>& Current() {
    static std::vector<AnimalSpecies> table = AnimalSpeciesTable::BuiltIn();
    return table;
}

}  // namespace

const std::vector<AnimalSpecies>& AnimalSpeciesTable::BuiltIn() {
    static const std::vector<AnimalSpecies> built = Read(kShippedSpecies, "built-in species", {});
    return built;
}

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

void AnimalSpeciesTable::Use(std::vector<AnimalSpecies> species) {
    if (!species.empty()) Current() = std::move(species);
}

const AnimalSpecies* AnimalSpeciesTable::Find(std::string_view name) {
    for (const auto& s : Current())
        if (s.name == name) return &s;
    return nullptr;
}

std::span<const AnimalSpecies> AnimalSpeciesTable::All() { return Current(); }

bool ApplySpecies(AnimalAI& ai, std::string_view name) {
    ai.playerTag = std::string(kPlayerTag);
    const AnimalSpecies* s = AnimalSpeciesTable::Find(name);
    if (!s) {
        Log::Warning("animal_ai", "unknown species '" + std::string(name) + "'");
        return false;
    }
    ai.species = s->name;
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
