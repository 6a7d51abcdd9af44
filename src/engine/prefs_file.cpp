/*
 * Settings text is parsed into PrefsContent and written back from it. Reading tries the text as it
 * stands first, and only a refused document goes through NullHugeNumbers for a second parse. After
 * that each entry is checked on its own, so a value of the wrong type costs its own key and turns
 * the result into WrongTypes. The "version" key is written but not consulted on reading.
 */
#include "engine/prefs_file.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace prowl {
using nlohmann::json;

namespace {
// The JSON reader refuses a whole document for one number beyond double range; such
// numbers (outside strings) become null, so every other key can still be read.
std::string NullHugeNumbers(std::string_view text, bool& changed) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    for (size_t i = 0; i < text.size();) {
        char c = text[i];
        if (inString) {
            out += c;
            // An escaped character is copied together with its backslash, so the quote in \" does
            // not end the string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            ++i;
            continue;
        }
        if (c == '"') {
            inString = true;
            out += c;
            ++i;
            continue;
        }
        if (c != '-' && !(c >= '0' && c <= '9')) {
            out += c;
            ++i;
            continue;
        }
        size_t j = i + 1;
        auto digit = [&](size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
        while (digit(j)) ++j;
        if (j < text.size() && text[j] == '.') for (++j; digit(j);) ++j;
        if (j < text.size() && (text[j] == 'e' || text[j] == 'E')) {
            ++j;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
            while (digit(j)) ++j;
        }
        std::string token(text.substr(i, j - i));
        // strtod gives infinity on overflow, so 1e999 becomes null, while 1e-999 underflows
        // towards zero and is kept as written.
        if (std::isinf(std::strtod(token.c_str(), nullptr))) {
            out += "null";
            changed = true;
        } else {
            out += token;
        }
        i = j;
    }
    return out;
}
}  // namespace

// Entries are added to `out` without clearing it, so pass a fresh one; NotJson leaves it
// untouched.
PrefsReadResult ParsePrefs(std::string_view text, PrefsContent& out) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    bool bad = false;
    if (j.is_discarded()) {
        bool changed = false;
        std::string eased = NullHugeNumbers(text, changed);
        if (changed) j = json::parse(eased, nullptr, false);
        // One nulled number is enough for WrongTypes, even under a key that is not read below.
        // With nothing nulled, `j` stays discarded and the next check returns NotJson.
        bad = changed;
    }
    if (j.is_discarded() || !j.is_object()) return PrefsReadResult::NotJson;
    if (auto ints = j.find("ints"); ints != j.end()) {
        if (!ints->is_object()) bad = true;
        else
            for (auto& [k, v] : ints->items()) {
                // The library counts 3.0 as a float, so it is left out and reported.
                if (v.is_number_integer() && v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX)
                    out.ints[k] = v.get<int>();
                else bad = true;
            }
    }
    if (auto strs = j.find("strings"); strs != j.end()) {
        if (!strs->is_object()) bad = true;
        else
            for (auto& [k, v] : strs->items()) {
                if (v.is_string()) out.strings[k] = v.get<std::string>();
                else bad = true;
            }
    }
    if (auto g = j.find("generation"); g != j.end()) {
        // A refused counter leaves out.generation as it was, 0 in a fresh PrefsContent.
        if (g->is_number_integer() && g->get<long long>() >= 0 && g->get<long long>() <= INT32_MAX)
            out.generation = g->get<int>();
        else bad = true;
    }
    return bad ? PrefsReadResult::WrongTypes : PrefsReadResult::Ok;
}

std::string SerializePrefs(const PrefsContent& c) {
    // Both maps start as empty objects, so they are written as {} even without entries.
    json j = {{"version", 1}, {"generation", c.generation}, {"ints", json::object()}, {"strings", json::object()}};
    for (auto& [k, v] : c.ints) j["ints"][k] = v;
    for (auto& [k, v] : c.strings) j["strings"][k] = v;
    // Invalid UTF-8 in a key or value is replaced rather than refused: the file must always be written.
    return j.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace prowl
