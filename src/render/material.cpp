/*
 * Builds shared materials: Make sets a plain one, and Coat starts from Make and adds the pattern
 * settings.
 */
#include "render/material.hpp"

namespace prowl {

std::shared_ptr<Material> Material::Make(std::string name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = std::move(name);
    m->color = color;
    // Both colours match, so blending between them changes nothing until Coat replaces the second.
    m->secondColor = color;
    return m;
}

std::shared_ptr<Material> Material::Coat(std::string name, Color color, Color secondColor, Pattern pattern,
                                         Color patternColor, float patternScale) {
    auto m = Make(std::move(name), color);
    m->secondColor = secondColor;
    m->pattern = pattern;
    m->patternColor = patternColor;
    m->patternScale = patternScale;
    return m;
}

}  // namespace prowl
