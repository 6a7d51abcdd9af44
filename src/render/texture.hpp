#pragma once
// Texture: RGBA8 pixels made in code (the game has no image files). Plain data; the
// GL backend uploads it once per `version`, with repeat wrapping and mipmaps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

class Texture {
public:
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, rows from the top

    uint64_t version() const { return version_; }
    void Changed();

    // Tileable grey value noise around mid grey (128 +- contrast * 127), `cells`
    // lattice cells across: fine detail that breaks up flat colours.
    static std::shared_ptr<Texture> Noise(int size, int cells, float contrast, uint32_t seed);
    // Two-colour checker of `cells` squares across.
    static std::shared_ptr<Texture> Checker(int size, int cells, glm::vec4 a, glm::vec4 b);

private:
    uint64_t version_ = 0;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace prowl
