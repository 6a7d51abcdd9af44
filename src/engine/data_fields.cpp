/*
 * Reads optional JSON fields into the caller's variables. An absent key is silent, while a wrong
 * type or range goes to `warn`; both return false and leave `out` alone, so the caller's default
 * stands.
 */
#include "engine/data_fields.hpp"

#include <cmath>

#include "engine/file_read.hpp"

namespace prowl::data_fields {

using json = nlohmann::json;

bool Number(const json& o, const char* key, float& out, float lo, float hi, const Warn& warn) {
    if (!o.contains(key)) return false;
    const json& v = o[key];
    // Both ends are allowed. NaN would slip past the two comparisons, so isfinite has to catch it.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi) {
        warn(std::string("'") + key + "' must be a number from " + std::to_string(lo) + " to " + std::to_string(hi) +
             "; keeping " + std::to_string(out));
        return false;
    }
    out = v.get<float>();
    return true;
}

bool Whole(const json& o, const char* key, int& out, int lo, int hi, const Warn& warn) {
    if (!o.contains(key)) return false;
    const json& v = o[key];
    // 3.0 is refused, being stored as a float. Comparing as long long refuses 3000000000 before it
    // could wrap in an int.
    if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi) {
        warn(std::string("'") + key + "' must be a whole number from " + std::to_string(lo) + " to " +
             std::to_string(hi) + "; keeping " + std::to_string(out));
        return false;
    }
    out = v.get<int>();
    return true;
}

bool Flag(const json& o, const char* key, bool& out, const Warn& warn) {
    if (!o.contains(key)) return false;
    if (!o[key].is_boolean()) {
        warn(std::string("'") + key + "' must be true or false");
        return false;
    }
    out = o[key].get<bool>();
    return true;
}

bool Words(const json& o, const char* key, std::string& out, const Warn& warn) {
    if (!o.contains(key)) return false;
    if (!o[key].is_string()) {
        warn(std::string("'") + key + "' must be a text");
        return false;
    }
    out = o[key].get<std::string>();
    // Text that was cut still counts as read.
    if (CutText(out)) warn(std::string("'") + key + "' is longer than " + std::to_string(kMaxText) + " bytes; cut there");
    return true;
}

bool CutText(std::string& s) {
    if (s.size() <= kMaxText) return false;
    // s[end] is the first byte dropped. If a three-byte character starts at kMaxText - 1, `end`
    // steps back one and the whole character goes.
    size_t end = kMaxText;
    // Back to the first byte of a UTF-8 sequence, so no character is split.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    s.resize(end);
    return true;
}

// An empty text is still a successful read; only nullopt means failure.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why) {
    std::string text;
    if (ReadDataFile(file, text, why) != FileRead::Ok) return std::nullopt;
    return text;
}

}  // namespace prowl::data_fields
