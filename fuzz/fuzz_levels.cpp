// The level table's reader: any bytes as levels.json. Nothing crashes, and what it
// keeps is within the bounds the game relies on: ten levels, at most 400 animals a
// level, a reachable target, texts a few kilobytes, points on the map.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data_fields.hpp"
#include "engine/log.hpp"
#include "scenes/level_data.hpp"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
bool OnMap(glm::vec2 p) { return std::abs(p.x) <= 95.f && std::abs(p.y) <= 95.f; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (prowl::Log::SetStderr(false), true);
    (void)quiet;
    using prowl::data_fields::kMaxText;
    prowl::LevelTable t = prowl::LevelTable::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    Check(!t.levels.empty() && t.levels.size() <= size_t(prowl::LevelTable::kMaxLevels));
    for (const prowl::LevelTuning& l : t.levels) {
        Check(l.AnimalCount() >= 1 && l.AnimalCount() <= 400);
        Check(l.target >= 1 && l.target <= l.AnimalCount());
        Check(l.title.size() <= kMaxText && l.hint.size() <= kMaxText);
        Check(l.timer >= 10.f && l.timer <= 36000.f && l.radius >= 4.f && l.radius <= 60.f);
        Check(OnMap(l.start) && OnMap(l.center));
        for (const prowl::AnimalGroup& g : l.animals) Check(g.count >= 1 && g.count <= 20);
    }
    Check(t.freeModeText.hint.size() <= kMaxText && t.freeModeText.objective.size() <= kMaxText);
    Check(t.world.trees >= 0 && t.world.trees <= 5000 && OnMap(t.world.pond));
    return 0;
}
