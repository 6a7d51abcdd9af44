/*
 * Turns layout JSON into items by laying it over a fallback layout, so a file needs to hold only
 * what it changes. Parse reads the palette first, because items look colours up in it, then passes
 * each item to ReadItem, which finds every key in the Fields table. The readers there return
 * nothing for a bad value, which is logged and leaves the member as it was; Bound then limits what
 * was read. BuiltIn parses and caches the embedded layouts, and Load lays a data file over the one
 * of the same name.
 */
#include "ui/layout_file.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/data_fields.hpp"
#include "engine/log.hpp"

namespace prowl {

namespace {

using json = nlohmann::json;
using Palette = std::map<std::string, Color>;

void Warn(std::string_view origin, const std::string& what) {
    Log::Warning("layout", std::string(origin) + ": " + what);
}

// Checks the range as a double before narrowing, so a number too large for a float is refused and
// doesn't become infinity. Whole numbers are accepted too, and both bounds are included.
std::optional<float> Finite(const json& v, float lo, float hi) {
    if (!v.is_number()) return std::nullopt;
    double d = v.get<double>();
    if (!std::isfinite(d) || d < lo || d > hi) return std::nullopt;
    return float(d);
}

std::optional<glm::vec2> Pair(const json& v) {
    if (!v.is_array() || v.size() != 2) return std::nullopt;
    std::optional<float> x = Finite(v[0], -1e5f, 1e5f), y = Finite(v[1], -1e5f, 1e5f);
    if (!x || !y) return std::nullopt;
    return glm::vec2(*x, *y);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA", as Color32 makes it.
std::optional<Color> Hex(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    std::array<uint8_t, 4> c{0, 0, 0, 255};
    // Each step reads the two digits after i and stores them at i / 2. '#FF8000' gives 255, 128
    // and 0 for i = 0, 2 and 4, and alpha keeps its 255; nine characters add a step at 6 for
    // alpha.
    for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i / 2] = uint8_t(hi * 16 + lo);
    }
    return Color32(c[0], c[1], c[2], c[3]);
}

// A palette name, "#RRGGBB[AA]", or [r, g, b] / [r, g, b, a] in 0..1.
std::optional<Color> ColorOf(const json& v, const Palette& palette) {
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The palette is asked first, so a name there wins even if it looks like a hex colour.
        if (auto it = palette.find(s); it != palette.end()) return it->second;
        return Hex(s);
    }
    if (!v.is_array() || (v.size() != 3 && v.size() != 4)) return std::nullopt;
    Color c{0.f, 0.f, 0.f, 1.f};
    for (size_t i = 0; i < v.size(); ++i) {
        std::optional<float> ch = Finite(v[i], 0.f, 1.f);
        if (!ch) return std::nullopt;
        c[int(i)] = *ch;
    }
    return c;
}

std::optional<TextAnchor> AnchorOf(const json& v) {
    static const std::pair<const char*, TextAnchor> names[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight},
    };
    if (!v.is_string()) return std::nullopt;
    for (const auto& [name, a] : names)
        if (v.get_ref<const std::string&>() == name) return a;
    return std::nullopt;
}

// All or nothing: one bad element refuses the list, so indices in an accepted list match those in
// the file. An empty array is accepted and gives an empty list.
template <class T>
std::optional<std::vector<T>> ListOf(const json& v, const std::function<std::optional<T>(const json&)>& one) {
    if (!v.is_array()) return std::nullopt;
    std::vector<T> out;
    for (const json& e : v) {
        std::optional<T> x = one(e);
        if (!x) return std::nullopt;
        out.push_back(*x);
    }
    return out;
}

std::optional<std::string> TextOf(const json& v) {
    if (!v.is_string()) return std::nullopt;
    return v.get<std::string>();
}

std::optional<bool> FlagOf(const json& v) {
    if (!v.is_boolean()) return std::nullopt;
    return v.get<bool>();
}

// A whole number from lo to hi.
std::function<std::optional<int>(const json&)> WholeIn(int lo, int hi) {
    return [lo, hi](const json& v) -> std::optional<int> {
        // 5.0 is a float to the JSON library and is refused. The range is compared as long long,
        // so a large number can't wrap into it when narrowed to int.
        if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) return std::nullopt;
        return v.get<int>();
    };
}

std::optional<std::vector<std::string>> TextsOf(const json& v) { return ListOf<std::string>(v, TextOf); }

// One field: sets it on the item from the value and says whether the value was good.
using Field = std::function<bool(const json&, LayoutItem&, const Palette&)>;

template <class T, class Get>
Field Set(T LayoutItem::*member, Get get) {
    return [member, get](const json& v, LayoutItem& it, const Palette& p) {
        std::optional<T> x;
        // Colour readers need the palette and the others don't, so the call is chosen at compile
        // time by the arguments the reader accepts.
        if constexpr (std::is_invocable_v<Get, const json&, const Palette&>) x = get(v, p);
        else x = get(v);
        if (x) it.*member = *x;
        return x.has_value();
    };
}

template <class T, class Get>
Field SetOptional(std::optional<T> LayoutItem::*member, Get get) {
    return [member, get](const json& v, LayoutItem& it, const Palette&) {
        std::optional<T> x = get(v);
        if (x) it.*member = x;
        return x.has_value();
    };
}

// Named entries read into a map member, each over the one it replaces.
template <class T, class Get>
Field Merge(std::map<std::string, T> LayoutItem::*member, Get get) {
    return [member, get](const json& v, LayoutItem& it, const Palette&) {
        if (!v.is_object()) return false;
        // Entries gather in a separate map first, so one bad value leaves the member untouched.
        // With {a: 1, b: 2} in place, {b: 5} gives {a: 1, b: 5}, while {a: 3, b: "x"} changes
        // nothing.
        std::map<std::string, T> read;
        for (const auto& [key, value] : v.items()) {
            std::optional<T> x = get(value);
            if (!x) return false;
            read[key] = *x;
        }
        for (auto& [key, value] : read) (it.*member)[key] = value;
        return true;
    };
}

std::optional<glm::vec3> Triple(const json& v) {
    if (!v.is_array() || v.size() != 3) return std::nullopt;
    glm::vec3 out;
    for (int i = 0; i < 3; ++i) {
        std::optional<float> c = Finite(v[size_t(i)], -1e5f, 1e5f);
        if (!c) return std::nullopt;
        out[i] = *c;
    }
    return out;
}

// Maps each JSON key to its setter and to the words a warning puts after 'must be'. The table is
// built on first use. A new field needs an entry here and, if its limits depend on LayoutBounds, a
// check in Bound.
const std::map<std::string, std::pair<Field, const char*>>& Fields() {
    static const std::map<std::string, std::pair<Field, const char*>> fields = {
        {"name", {Set(&LayoutItem::name, TextOf), "a text"}},
        {"anchor", {Set(&LayoutItem::anchor, Pair), "[x, y]"}},
        {"size", {Set(&LayoutItem::size, Pair), "[x, y]"}},
        {"pos", {Set(&LayoutItem::pos, Pair), "[x, y]"}},
        {"step", {Set(&LayoutItem::step, Pair), "[x, y]"}},
        {"columns", {Set(&LayoutItem::columns, WholeIn(0, 1000)), "a whole number from 0 to 1000"}},
        {"color", {Set(&LayoutItem::color, ColorOf), "a palette name, \"#RRGGBB[AA]\" or [r, g, b(, a)] in 0..1"}},
        {"colors",
         {Set(&LayoutItem::colors,
              [](const json& v, const Palette& p) {
                  return ListOf<Color>(v, [&p](const json& e) { return ColorOf(e, p); });
              }),
          "a list of colours"}},
        {"sprite", {Set(&LayoutItem::sprite, TextOf), "a text"}},
        {"icon", {Set(&LayoutItem::icon, TextOf), "a text"}},
        {"text", {Set(&LayoutItem::text, TextOf), "a text"}},
        {"sprites", {Set(&LayoutItem::sprites, TextsOf), "a list of texts"}},
        {"texts", {Set(&LayoutItem::texts, TextsOf), "a list of texts"}},
        {"icons", {Set(&LayoutItem::icons, TextsOf), "a list of texts"}},
        {"names", {Set(&LayoutItem::names, TextsOf), "a list of texts"}},
        {"fontSize", {Set(&LayoutItem::fontSize, WholeIn(1, 400)), "a whole number from 1 to 400"}},
        {"bold", {SetOptional(&LayoutItem::bold, FlagOf), "true or false"}},
        {"wrap", {SetOptional(&LayoutItem::wrap, FlagOf), "true or false"}},
        {"raycast", {SetOptional(&LayoutItem::raycast, FlagOf), "true or false"}},
        {"preserveAspect", {SetOptional(&LayoutItem::preserveAspect, FlagOf), "true or false"}},
        {"slides", {SetOptional(&LayoutItem::slides, FlagOf), "true or false"}},
        {"dimmed", {SetOptional(&LayoutItem::dimmed, FlagOf), "true or false"}},
        {"align", {SetOptional(&LayoutItem::align, AnchorOf), "a text anchor such as \"MiddleLeft\""}},
        {"spots", {Set(&LayoutItem::spots, [](const json& v) { return ListOf<glm::vec2>(v, Pair); }),
                   "a list of [x, y]"}},
        {"numbers", {Merge(&LayoutItem::numbers, [](const json& v) { return Finite(v, -1e6f, 1e6f); }),
                     "an object of named numbers"}},
        {"points", {Merge(&LayoutItem::points, Triple), "an object of named [x, y, z]"}},
    };
    return fields;
}

// std::to_string writes six decimals, which are trimmed for the log: 0.500000 ends as 0.5. The
// loop stops once the point is gone, so 100.000000 becomes 100 and not 1.
std::string Num(float v) {
    std::string s = std::to_string(v);
    while (s.find('.') != std::string::npos && (s.back() == '0' || s.back() == '.')) s.pop_back();
    return s;
}

// `v` within [lo, hi]; false (and `v` at the nearest bound) when it was not.
bool Clamp(float& v, float lo, float hi) {
    float c = std::clamp(v, lo, hi);
    bool ok = c == v;
    v = c;
    return ok;
}

// Both halves are clamped before they are combined; with the calls inside the &&, y would be
// skipped whenever x was out of range.
bool ClampPair(glm::vec2& v, glm::vec2 limit) {
    const bool x = Clamp(v.x, -limit.x, limit.x), y = Clamp(v.y, -limit.y, limit.y);
    return x && y;
}

// The ranges of the fields `o` set on `item`; `before` is the item as it was.
void Bound(const json& o, LayoutItem& item, const LayoutItem& before, const LayoutBounds& b, const std::string& where) {
    auto warn = [&where](const std::string& key, const std::string& range, const std::string& then) {
        Warn(where, "'" + key + "' must be " + range + "; " + then);
    };
    const std::string screen = "within +-" + Num(b.position.x) + ", +-" + Num(b.position.y);
    // The range checks run only for keys the file gives, so a fallback value in a field it doesn't
    // mention is neither clamped nor warned about.
    if (o.contains("anchor")) {
        const bool x = Clamp(item.anchor.x, 0.f, 1.f), y = Clamp(item.anchor.y, 0.f, 1.f);
        if (!x || !y) warn("anchor", "within 0 to 1", "taking the nearest bound");
    }
    // Texts are cut whether or not the file set them. The call stands before the || so that the
    // remaining texts are still cut after the first hit.
    bool cut = data_fields::CutText(item.text);
    cut = data_fields::CutText(item.name) || cut;
    for (auto* list : {&item.texts, &item.names, &item.sprites, &item.icons})
        for (std::string& t : *list) cut = data_fields::CutText(t) || cut;
    if (cut) Warn(where, "a text is longer than " + std::to_string(data_fields::kMaxText) + " bytes; cut there");
    if (o.contains("pos") && !ClampPair(item.pos, b.position)) warn("pos", screen, "taking the nearest bound");
    if (o.contains("step") && !ClampPair(item.step, b.position)) warn("step", screen, "taking the nearest bound");
    if (o.contains("spots")) {
        bool ok = true;
        for (glm::vec2& spot : item.spots) ok &= ClampPair(spot, b.position);
        if (!ok) warn("spots", screen, "taking the nearest bound");
    }
    if (o.contains("size")) {
        bool ok = true;
        // Each axis is judged alone. With 200 x 50 before and [300, 0] in the file, the height
        // returns to 50, while the width keeps 300 if the upper limit allows it.
        for (int i = 0; i < 2; ++i) {
            // A size the built-in layout gives must stay above zero: a zero one hides the item.
            if (before.size[i] > 0.f && item.size[i] <= 0.f) {
                item.size[i] = before.size[i];
                ok = false;
            }
            ok &= Clamp(item.size[i], 0.f, b.size[i]);
        }
        if (!ok) warn("size", "above 0 (where built in so), at most " + Num(b.size.x) + ", " + Num(b.size.y),
                      "keeping the built-in size or the nearest bound");
    }
    if (o.contains("points")) {
        bool ok = true;
        for (auto& [key, p] : item.points)
            for (int i = 0; i < 3; ++i) ok &= Clamp(p[i], -b.point, b.point);
        if (!ok) warn("points", "within +-" + Num(b.point), "taking the nearest bound");
    }
    if (o.contains("numbers") && o["numbers"].is_object())
        for (const auto& [key, value] : o["numbers"].items()) {
            // Merge adds nothing when an entry is bad, so a key in the file may be absent from the
            // item.
            auto it = item.numbers.find(key);
            if (it == item.numbers.end()) continue;
            const LayoutBounds::Range& r = b.For(item.name, key);
            if (!Clamp(it->second, r.lo, r.hi))
                warn("numbers." + key, "from " + Num(r.lo) + " to " + Num(r.hi), "taking " + Num(it->second));
        }
}

// The fields of one item over `item`; a bad one is logged and skipped.
void ReadItem(const json& o, LayoutItem& item, const Palette& palette, const LayoutBounds& bounds,
              const std::string& where) {
    const LayoutItem before = item;
    const auto& fields = Fields();
    for (const auto& [key, value] : o.items()) {
        auto f = fields.find(key);
        if (f == fields.end()) {
            Warn(where, "no field '" + key + "'; left out");
            continue;
        }
        if (!f->second.first(value, item, palette))
            Warn(where, "'" + key + "' must be " + f->second.second + "; keeping the built-in value");
    }
    // Runs after the whole object is read because number ranges are chosen by the item's name,
    // which the file may itself change.
    Bound(o, item, before, bounds, where);
}

void ReadPalette(const json& doc, Palette& palette, std::string_view origin) {
    if (!doc.contains("palette")) return;
    const json& p = doc["palette"];
    if (!p.is_object()) {
        Warn(origin, "'palette' must be an object; keeping the built-in palette");
        return;
    }
    for (const auto& [name, value] : p.items()) {
        // A string must be hex here, and lists are read with an empty palette, so one palette
        // entry can't refer to another by name.
        std::optional<Color> c = value.is_string() ? Hex(value.get<std::string>()) : ColorOf(value, {});
        if (c) palette[name] = *c;
        else Warn(origin, "palette colour '" + name + "' must be \"#RRGGBB[AA]\" or [r, g, b(, a)]; left out");
    }
}

}  // namespace

// The first match wins, and a range with an empty item fits every item, so a range for one item
// must stand before the general one for the same number. Without a match `other` applies. The
// result refers into this object.
const LayoutBounds::Range& LayoutBounds::For(const std::string& item, const std::string& number) const {
    for (const Range& r : numbers)
        if (r.number == number && (r.item.empty() || r.item == item)) return r;
    return other;
}

// A missing key gives 0 and warns on each call, unlike LayoutFile::Item, which warns once per key.
float LayoutItem::Number(const std::string& key) const {
    if (auto it = numbers.find(key); it != numbers.end()) return it->second;
    Warn("layout item '" + name + "'", "has no number '" + key + "'");
    return 0.f;
}

glm::vec3 LayoutItem::Point(const std::string& key) const {
    if (auto it = points.find(key); it != points.end()) return it->second;
    Warn("layout item '" + name + "'", "has no point '" + key + "'");
    return glm::vec3(0.f);
}

// Starts from a copy of the fallback, so an early return still gives a usable layout. Item colours
// are resolved as they are read: a changed palette entry doesn't recolour items taken from the
// fallback, only those whose colour this text names again.
LayoutFile LayoutFile::Parse(std::string_view text, std::string_view origin, const LayoutFile& fallback,
                             const LayoutBounds& bounds) {
    LayoutFile out = fallback;
    out.origin_ = std::string(origin);
    // Blanks copied from the fallback would keep Item from warning about the same key under the
    // new origin.
    out.blanks_.clear();
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        Warn(origin, "is not a JSON object; using the built-in layout");
        return out;
    }
    ReadPalette(doc, out.palette_, origin);
    if (!doc.contains("items")) return out;
    const json& items = doc["items"];
    if (!items.is_object()) {
        Warn(origin, "'items' must be an object; using the built-in layout");
        return out;
    }
    for (const auto& [key, value] : items.items()) {
        std::string where = std::string(origin) + ": item '" + key + "'";
        if (!value.is_object()) {
            Warn(where, "must be an object; keeping the built-in item");
            continue;
        }
        // An existing item is changed in place, and an unknown key adds one. The key serves as its
        // name at first, so a name field can still replace it.
        auto [it, fresh] = out.items_.try_emplace(key);
        if (fresh) it->second.name = key;
        ReadItem(value, it->second, out.palette_, bounds, where);
    }
    return out;
}

// Each layout is parsed at most once. Map nodes don't move, so returned references stay valid as
// other layouts are added. An unknown name is cached as an empty layout, so its warning comes
// once.
const LayoutFile& LayoutFile::BuiltIn(std::string_view name) {
    static std::map<std::string, LayoutFile, std::less<>> built;
    if (auto it = built.find(name); it != built.end()) return it->second;
    std::string origin = "built-in layout '" + std::string(name) + "'";
    std::string_view text = BuiltInLayoutText(name);
    LayoutFile f;
    f.origin_ = origin;
    if (text.empty()) Warn(origin, "is not built in");
    else f = Parse(text, origin, LayoutFile{});
    return built.emplace(std::string(name), std::move(f)).first->second;
}

// For the name 'menu' this reads ui/menu.json under dataDir. If that fails, the result is a copy
// of the built-in layout, which also keeps the built-in origin for later warnings.
LayoutFile LayoutFile::Load(const std::filesystem::path& dataDir, std::string_view name, const LayoutBounds& bounds) {
    const LayoutFile& builtIn = BuiltIn(name);
    std::filesystem::path file = dataDir / "ui" / (std::string(name) + ".json");
    std::string why;
    std::optional<std::string> text = data_fields::ReadText(file, why);
    if (!text) {
        Warn(file.string(), "cannot be read (" + why + "); using the built-in layout");
        return builtIn;
    }
    return Parse(*text, file.string(), builtIn, bounds);
}

// A missing key gives a default item with only its name set. That blank is kept in blanks_, so the
// reference outlives the call and the warning comes once per key; a lookup can therefore change
// the object although the method is const.
const LayoutItem& LayoutFile::Item(const std::string& key) const {
    if (auto it = items_.find(key); it != items_.end()) return it->second;
    auto [blank, fresh] = blanks_.try_emplace(key);
    if (fresh) {
        blank->second.name = key;
        Warn(origin_, "has no item '" + key + "'");
    }
    return blank->second;
}

}  // namespace prowl
