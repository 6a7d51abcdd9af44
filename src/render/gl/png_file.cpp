/*
 * Encodes a tightly packed RGBA8 buffer as a PNG through stb_image_write, turning away empty sizes
 * and buffers shorter than width * height * 4 bytes: a 2 x 2 picture needs at least 16.
 */
#include "render/gl/png_file.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "engine/log.hpp"

namespace prowl {

bool PngFile::Write(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Warning("render", "no picture to write to '" + path + "'");
        return false;
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        Log::Warning("render", "could not write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace prowl
