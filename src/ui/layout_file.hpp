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

#include "engine/color.hpp"
#include "ui/layout_item.hpp"

namespace prowl {

class LayoutFile {
public:
    // `dataDir`/ui/`name`.json over the built-in layout of that name.
    static LayoutFile Load(const std::filesystem::path& dataDir, std::string_view name);
    // `text` over `fallback`; `origin` names the text in warnings.
    static LayoutFile Parse(std::string_view text, std::string_view origin, const LayoutFile& fallback);
    // The layout built in from data/ui/`name`.json (empty, with a warning, when there is none).
    static const LayoutFile& BuiltIn(std::string_view name);

    // The item of that key; an unknown key is logged and gives a blank item named after it.
    const LayoutItem& Item(const std::string& key) const;
    bool Has(const std::string& key) const { return items_.count(key) != 0; }
    size_t Size() const { return items_.size(); }

private:
    std::string origin_;
    std::map<std::string, Color> palette_;
    std::map<std::string, LayoutItem> items_;
    mutable std::map<std::string, LayoutItem> blanks_;
};

// The text of the built-in layout `name`, or empty.
std::string_view BuiltInLayoutText(std::string_view name);

}  // namespace prowl
