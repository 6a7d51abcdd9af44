#pragma once
// SpriteAtlas: the UI's named sprites, all painted by code at start-up into one
// texture (white shapes meant to be tinted by the Image colour): rounded panels,
// buttons and bars that draw nine-sliced, the joystick ring and knob, stars, locks,
// sound and music switches, and the glyphs of the game's buttons.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "ui/ui_draw_list.hpp"

namespace prowl {

struct Sprite {
    std::string name;
    glm::ivec2 pos{0};         // top-left texel in the atlas
    glm::ivec2 size{0};        // texels
    glm::vec2 uvMin{0.f};      // top left
    glm::vec2 uvMax{0.f};      // bottom right
    glm::vec4 border{0.f};     // nine-slice borders in texels: left, bottom, right, top
    bool sliced() const { return border != glm::vec4(0.f); }
};

class SpriteAtlas {
public:
    static SpriteAtlas& Get();
    SpriteAtlas();

    // The sprite called `name`, or nullptr.
    const Sprite* Find(std::string_view name) const;
    // A block of white texels for plain images.
    const Sprite& White() const { return sprites_[0]; }
    const UiTexture& texture() const { return texture_; }
    std::vector<std::string> Names() const;

private:
    UiTexture texture_;
    std::vector<Sprite> sprites_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace prowl
