// The species table's reader: any bytes as species.json. Nothing crashes, the table
// stays a few dozen species, and every number is within its range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/animal_species.hpp"
#include "engine/log.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (prowl::Log::SetStderr(false), true);
    (void)quiet;
    auto t = prowl::AnimalSpeciesTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (t.size() > prowl::AnimalSpeciesTable::BuiltIn().size() + 64) std::abort();
    for (const prowl::AnimalSpecies& s : t) {
        if (s.name.empty() || s.name.size() > 64 || s.model.size() > 4096) std::abort();
        if (s.health < 1 || s.health > 100000 || s.aggression < 0 || s.aggression > 10) std::abort();
        if (!(s.walkSpeed >= 0.f && s.walkSpeed <= 50.f && s.runSpeed >= 0.f && s.runSpeed <= 50.f)) std::abort();
        if (!(s.detectionRadius >= 0.f && s.detectionRadius <= 200.f && s.damage >= 0.f && s.damage <= 1000.f))
            std::abort();
    }
    return 0;
}
