#pragma once
// LayoutItem: one named piece of a screen as a layout file describes it: where it sits
// (anchor, size, position in canvas units), how it looks (colour, sprite, icon, text,
// font size) and, for a row or grid of copies, the step between them. Style fields
// left out of the file stay unset, so a builder keeps the widget's own default.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "ui/text.hpp"

namespace prowl {

struct LayoutItem {
    std::string name;  // the object's name; the item's key unless the file names it
    glm::vec2 anchor{0.5f, 0.5f};
    glm::vec2 size{0.f, 0.f};
    glm::vec2 pos{0.f, 0.f};
    glm::vec2 step{0.f, 0.f};  // from one copy to the next
    int columns = 0;           // copies per row of a grid; 0 keeps them in one row
    Color color = colors::white;
    std::vector<Color> colors;  // one per copy
    std::string sprite;
    std::string icon;
    std::string text;
    std::vector<std::string> sprites;  // one per copy
    std::vector<std::string> texts;    // one per copy
    std::vector<std::string> icons;    // one per copy
    std::vector<std::string> names;    // one per copy
    int fontSize = 24;
    std::optional<bool> bold;
    std::optional<bool> wrap;
    std::optional<bool> raycast;
    std::optional<bool> preserveAspect;
    std::optional<bool> slides;  // a panel that slides in
    std::optional<bool> dimmed;  // a panel that dims the screen below
    std::optional<TextAnchor> align;
    std::vector<glm::vec2> spots;               // copy i at spots[i], where given
    std::map<std::string, float> numbers;       // named values of a builder's own
    std::map<std::string, glm::vec3> points;    // named points, for a 3D stage

    // The named value or point; a missing one is logged and 0.
    float Number(const std::string& key) const;
    glm::vec3 Point(const std::string& key) const;

    // Where copy `i` sits: its own spot, else `pos` plus `step` per column, and per row in a grid.
    glm::vec2 Spot(int i) const {
        if (i >= 0 && size_t(i) < spots.size()) return spots[size_t(i)];
        if (columns <= 0) return pos + step * float(i);
        return pos + glm::vec2(step.x * float(i % columns), step.y * float(i / columns));
    }
    // Copy `i`'s own colour, sprite or text; past the end of a list, the single one.
    Color ColorAt(int i) const { return i >= 0 && size_t(i) < colors.size() ? colors[size_t(i)] : color; }
    const std::string& SpriteAt(int i) const {
        return i >= 0 && size_t(i) < sprites.size() ? sprites[size_t(i)] : sprite;
    }
    const std::string& TextAt(int i) const { return i >= 0 && size_t(i) < texts.size() ? texts[size_t(i)] : text; }
    const std::string& IconAt(int i) const { return i >= 0 && size_t(i) < icons.size() ? icons[size_t(i)] : icon; }
    const std::string& NameAt(int i) const { return i >= 0 && size_t(i) < names.size() ? names[size_t(i)] : name; }
    // Copy `i` as an item of its own, named `copyName` when given, else by its own name.
    LayoutItem Copy(int i, std::string copyName = {}) const {
        LayoutItem c = *this;
        c.name = copyName.empty() ? NameAt(i) : std::move(copyName);
        c.icon = IconAt(i);
        c.pos = Spot(i);
        c.color = ColorAt(i);
        c.sprite = SpriteAt(i);
        c.text = TextAt(i);
        return c;
    }
};

}  // namespace prowl
