/*
 * Fills RGBA8 textures pixel by pixel in code. Both generators get a zeroed square from Square,
 * which also writes the clamped size and cell count back to them, then work out a colour per pixel
 * and store it through Byte. Changed comes last, after the final pixel is written, because the new
 * version number is what tells a reader of the texture that its pixels differ.
 */
#include "render/texture.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <random>

namespace prowl {

namespace {
std::atomic<uint64_t> gNextVersion{1};
// Rounds to the nearest step after clamping: 0.5 gives 127.5 + 0.5 = 128.
uint8_t Byte(float v) { return uint8_t(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

// A named size x size texture of zero pixels; size and cells clamped to at least 1.
std::shared_ptr<Texture> Square(const char* name, int& size, int& cells) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    size = std::max(size, 1);
    cells = std::clamp(cells, 1, size);
    t->width = t->height = size;
    t->rgba.resize(size_t(size) * size * 4);
    return t;
}
}  // namespace

// The counter is shared by all textures and starts at 1, so a call hands out a number not used
// before and 0 means never marked.
void Texture::Changed() { version_ = gNextVersion++; }

std::shared_ptr<Texture> Texture::Noise(int size, int cells, float contrast, uint32_t seed) {
    auto t = Square("noise", size, cells);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> u(0.f, 1.f);
    // Two octaves of wrapped value noise, so the texture tiles without seams.
    auto lattice = [&](int n) {
        std::vector<float> l(size_t(n) * n);
        for (float& v : l) v = u(rng);
        return l;
    };
    auto sample = [&](const std::vector<float>& l, int n, float x, float y) {
        float fx = x * n, fy = y * n;
        int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        float tx = fx - x0, ty = fy - y0;
        tx = tx * tx * (3 - 2 * tx);
        ty = ty * ty * (3 - 2 * ty);
        // Indices wrap both ways: with n = 8, column 8 reads column 0, which joins the right edge
        // to the left.
        auto at = [&](int i, int j) { return l[size_t(((j % n) + n) % n) * n + ((i % n) + n) % n]; };
        float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
        float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
        return a + (b - a) * ty;
    };
    auto l1 = lattice(cells), l2 = lattice(cells * 2), l3 = lattice(cells * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float fx = float(x) / size, fy = float(y) / size;
            // The three weights add up to 1, so n stays within 0..1.
            float n = sample(l1, cells, fx, fy) * 0.5f + sample(l2, cells * 2, fx, fy) * 0.3f +
                      sample(l3, cells * 4, fx, fy) * 0.2f;
            uint8_t g = Byte(0.5f + (n - 0.5f) * 2.f * contrast * 0.5f);
            uint8_t* p = &t->rgba[(size_t(y) * size + x) * 4];
            p[0] = p[1] = p[2] = g;
            p[3] = 255;
        }
    t->Changed();
    return t;
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, glm::vec4 a, glm::vec4 b) {
    auto t = Square("checker", size, cells);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division picks the square: with size 8 and 2 cells, x = 3 falls in square 0
            // and x = 4 in square 1.
            bool odd = ((x * cells / size) + (y * cells / size)) % 2;
            glm::vec4 c = odd ? b : a;
            uint8_t* p = &t->rgba[(size_t(y) * size + x) * 4];
            for (int k = 0; k < 4; ++k) p[k] = Byte(c[k]);
        }
    t->Changed();
    return t;
}

}  // namespace prowl
