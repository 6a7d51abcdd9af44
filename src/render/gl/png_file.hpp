#pragma once
// PNG files of RGBA8 pixels (screenshots).
#include <cstdint>
#include <string>
#include <vector>

namespace prowl {

class PngFile {
public:
    // Writes rows top first. Returns false (and logs) when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace prowl
