/*
 * Holds the built-in species numbers as a constant table and looks rows up by a linear scan. Rows
 * are filled by position, so they must follow the field order of AnimalSpecies. Returned pointers
 * and spans refer to static storage and stay valid for the whole run.
 */
#include "packages/animal_ai/animal_species.hpp"

#include <array>

namespace prowl {

namespace {
// Prey outrun the player's sprint (6) but tire first; predators match it and hit hard.
constexpr std::array<AnimalSpecies, 7> kSpecies{{
    {"deer", "deer", 100, 1, 1.6f, 7.0f, 6.0f, 0.5f, 0.f, 0.f, 0.f, 12.f},
    {"hare", "hare", 40, 0, 1.2f, 8.0f, 3.5f, 0.6f, 0.f, 0.f, 0.f, 8.f},
    {"boar", "boar", 140, 1, 1.3f, 5.5f, 5.0f, 0.4f, 0.f, 0.f, 0.f, 9.f},
    {"zebra", "zebra", 160, 1, 1.7f, 6.5f, 7.0f, 0.5f, 0.f, 0.f, 0.f, 14.f},
    {"buffalo", "buffalo", 260, 2, 1.2f, 5.0f, 6.0f, 0.4f, 0.f, 0.f, 0.f, 10.f},
    {"hyena", "hyena", 120, 3, 1.8f, 6.2f, 8.0f, 0.5f, 8.f, 2.2f, 1.2f, 14.f},
    {"wolf", "wolf", 150, 4, 1.9f, 6.8f, 9.0f, 0.5f, 12.f, 2.4f, 1.4f, 16.f},
}};
}  // namespace

// The match is exact: "wolf" finds its row, "Wolf" gives nullptr.
const AnimalSpecies* AnimalSpeciesTable::Find(std::string_view name) {
    for (const auto& s : kSpecies)
        if (s.name == name) return &s;
    return nullptr;
}

std::span<const AnimalSpecies> AnimalSpeciesTable::All() { return kSpecies; }

}  // namespace prowl
