/*
 * Packs the sprite definitions into rows, paints each one into a single RGBA texture and records
 * its texture coordinates and name. All of this happens in the constructor, which Get() runs on
 * its first call; Find() and Names() only read. The sprite list and the definitions share one
 * order, so an index means the same sprite in both.
 */
#include "ui/sprite_atlas.hpp"

#include <algorithm>
#include <cmath>

#include "ui/sprite_paint.hpp"

namespace prowl {
SpriteAtlas& SpriteAtlas::Get() {
    static SpriteAtlas atlas;
    return atlas;
}

SpriteAtlas::SpriteAtlas() {
    const std::vector<SpriteDef>& defs = SpriteDefinitions();
    // Shelf packing into rows of a fixed width, two clear texels between sprites.
    const int width = 1024, pad = 2;
    int x = pad, y = pad, rowH = 0;
    for (const SpriteDef& def : defs) {
        // Worked case: after "star_empty" x is 960, and "lock" would need 960 + 128 + 2 = 1090, so
        // it opens the second row at y = 2 + 128 + 2 = 132.
        if (x + def.size + pad > width) {
            x = pad;
            y += rowH + pad;
            rowH = 0;
        }
        Sprite s;
        s.name = def.name;
        s.pos = {x, y};
        s.size = {def.size, def.size};
        s.border = glm::vec4(def.border);
        sprites_.push_back(s);
        x += def.size + pad;
        rowH = std::max(rowH, def.size);
    }
    int height = 1;
    while (height < y + rowH + pad) height *= 2;
    texture_.width = width;
    texture_.height = height;
    texture_.rgba.assign(size_t(width) * height * 4, 0);
    texture_.version = 1;

    for (size_t i = 0; i < defs.size(); ++i) {
        Sprite& s = sprites_[i];
        int n = defs[i].size;
        float px = 2.f / float(n);
        for (int ty = 0; ty < n; ++ty)
            for (int tx = 0; tx < n; ++tx) {
                // Texel centres map to [-1, 1] with row 0 at the top; for n = 8 the first centre
                // is (-0.875, 0.875).
                glm::vec2 p{(float(tx) + 0.5f) * px - 1.f, 1.f - (float(ty) + 0.5f) * px};
                glm::vec4 c = glm::clamp(defs[i].paint(p, px), 0.f, 1.f);
                uint8_t* out = &texture_.rgba[(size_t(s.pos.y + ty) * width + size_t(s.pos.x + tx)) * 4];
                for (int k = 0; k < 4; ++k) out[k] = uint8_t(std::lround(c[k] * 255.f));
            }
        s.uvMin = {float(s.pos.x) / width, float(s.pos.y) / height};
        s.uvMax = {float(s.pos.x + n) / width, float(s.pos.y + n) / height};
        // A repeated name keeps its first index.
        index_.emplace(s.name, i);
    }
    // Plain images sample the middle of the white block, away from its edges.
    Sprite& w = sprites_[0];
    w.uvMin = w.uvMax = (w.uvMin + w.uvMax) * 0.5f;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = index_.find(std::string(name));
    return it == index_.end() ? nullptr : &sprites_[it->second];
}

std::vector<std::string> SpriteAtlas::Names() const {
    std::vector<std::string> out;
    for (auto& s : sprites_) out.push_back(s.name);
    return out;
}

}  // namespace prowl
