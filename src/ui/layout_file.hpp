#pragma once
// LayoutFile: the one reader of screen layouts kept as data (data/ui/<name>.json). A
// file holds a palette of named colours and the items of a screen by key:
//
//   {"palette": {"green": "#56BA50"},
//    "items": {"Play Button": {"anchor": [0, 0.5], "size": [400, 112], "pos": [250, 94],
//                              "color": "green", "text": "PLAY", "icon": "play"}}}
//
// Every file under data/ui/ is also built into the program, and that copy is the
// fallback: a missing or unreadable file, a file that is not JSON, a bad item or a bad
// field is logged and leaves the built-in value in its place.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/color.hpp"
#include "ui/layout_item.hpp"

namespace prowl {

// The ranges a layout's values keep; the builder that reads a file names its own. A
// value out of range is logged once and becomes the nearest bound, except a size that
// the built-in layout has above zero, which keeps the built-in size when it is not.
struct LayoutBounds {
    struct Range {
        std::string item;    // "" for every item
        std::string number;  // the named number
        float lo, hi;
    };
    glm::vec2 position{1600.f, 720.f};  // most of |x|, |y| of pos, step and spots (a 20:9 screen)
    glm::vec2 size{3200.f, 1440.f};     // most of a size's x, y
    float point = 1000.f;               // most of |x|, |y|, |z| of a named point
    std::vector<Range> numbers;         // the named numbers the builder reads
    Range other{"", "", -10000.f, 10000.f};  // any number not listed
    const Range& For(const std::string& item, const std::string& number) const;
};

class LayoutFile {
public:
    // `dataDir`/ui/`name`.json over the built-in layout of that name.
    static LayoutFile Load(const std::filesystem::path& dataDir, std::string_view name,
                           const LayoutBounds& bounds = LayoutBounds{});
    // `text` over `fallback`; `origin` names the text in warnings.
    static LayoutFile Parse(std::string_view text, std::string_view origin, const LayoutFile& fallback,
                            const LayoutBounds& bounds = LayoutBounds{});
    // The layout built in from data/ui/`name`.json (empty, with a warning, when there is none).
    static const LayoutFile& BuiltIn(std::string_view name);

    // The item of that key; an unknown key is logged and gives a blank item named after it.
    const LayoutItem& Item(const std::string& key) const;
    bool Has(const std::string& key) const { return items_.count(key) != 0; }
    size_t Size() const { return items_.size(); }
    const std::map<std::string, LayoutItem>& Items() const { return items_; }

private:
    std::string origin_;
    std::map<std::string, Color> palette_;
    std::map<std::string, LayoutItem> items_;
    mutable std::map<std::string, LayoutItem> blanks_;
};

// The text of the built-in layout `name`, or empty.
std::string_view BuiltInLayoutText(std::string_view name);

}  // namespace prowl
