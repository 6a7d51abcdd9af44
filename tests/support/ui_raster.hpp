#pragma once
// A small software rasteriser for UI draw lists, so tests can look at what the UI
// hands the renderer without a GL context, and write it (or an atlas) as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/ui_draw_list.hpp"

namespace prowl::test {

struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* At(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// Draws `list` over a background of `clear`, blending like the renderer (source alpha).
RgbaImage Rasterize(const UiDrawList& list, int width, int height, Color clear);
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
// The directory named by PROWL_UI_DUMP_DIR, or "" when pictures are not wanted.
std::string DumpDir();

}  // namespace prowl::test
