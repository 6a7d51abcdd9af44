// The screen layout reader: any bytes as a data/ui/*.json file, over each built-in
// layout. Nothing crashes, and every item keeps to the reader's bounds: positions on
// the screen, anchors 0 to 1, sizes from 0 to the bound, numbers in range, short texts.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/data_fields.hpp"
#include "engine/log.hpp"
#include "ui/layout_file.hpp"

namespace {
void Check(bool ok) {
    if (!ok) std::abort();
}
bool Within(glm::vec2 v, glm::vec2 limit) { return std::abs(v.x) <= limit.x && std::abs(v.y) <= limit.y; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (prowl::Log::SetStderr(false), true);
    (void)quiet;
    if (size == 0) return 0;
    // The first byte picks the layout the bytes are read over.
    const char* names[] = {"main_menu", "level_hud", "menu_world"};
    const prowl::LayoutFile& base = prowl::LayoutFile::BuiltIn(names[data[0] % 3]);
    prowl::LayoutBounds b;
    b.numbers = {{"", "resolution", 8.f, 128.f}};
    std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    prowl::LayoutFile f = prowl::LayoutFile::Parse(text, "fuzz", base, b);
    for (const auto& [key, item] : f.Items()) {
        Check(item.anchor.x >= 0.f && item.anchor.x <= 1.f && item.anchor.y >= 0.f && item.anchor.y <= 1.f);
        Check(Within(item.pos, b.position) && Within(item.step, b.position));
        for (glm::vec2 s : item.spots) Check(Within(s, b.position));
        Check(item.size.x >= 0.f && item.size.y >= 0.f && item.size.x <= b.size.x && item.size.y <= b.size.y);
        for (const auto& [name, n] : item.numbers) {
            const prowl::LayoutBounds::Range& r = b.For(item.name, name);
            Check(n >= r.lo && n <= r.hi);
        }
        Check(item.text.size() <= prowl::data_fields::kMaxText);
        Check(item.fontSize >= 1 && item.fontSize <= 400);
    }
    return 0;
}
