#include "engine/prefs_file.hpp"

#include <cstdint>

#include <nlohmann/json.hpp>

namespace prowl {
using nlohmann::json;

PrefsReadResult ParsePrefs(std::string_view text, PrefsContent& out) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return PrefsReadResult::NotJson;
    bool bad = false;
    if (auto ints = j.find("ints"); ints != j.end()) {
        if (!ints->is_object()) bad = true;
        else
            for (auto& [k, v] : ints->items()) {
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
    return bad ? PrefsReadResult::WrongTypes : PrefsReadResult::Ok;
}

std::string SerializePrefs(const PrefsContent& c) {
    json j = {{"version", 1}, {"ints", json::object()}, {"strings", json::object()}};
    for (auto& [k, v] : c.ints) j["ints"][k] = v;
    for (auto& [k, v] : c.strings) j["strings"][k] = v;
    // Invalid UTF-8 in a key or value is replaced rather than refused: the file must always be written.
    return j.dump(1, ' ', false, json::error_handler_t::replace);
}

}  // namespace prowl
