#pragma once
// The on-disk form of the stored settings: {"version":1,"ints":{...},"strings":{...}}.
// Parsing never throws; what cannot be read is reported and left out.
#include <map>
#include <string>
#include <string_view>

namespace prowl {

struct PrefsContent {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
    bool operator==(const PrefsContent&) const = default;
};

enum class PrefsReadResult { Ok, NotJson, WrongTypes };

PrefsReadResult ParsePrefs(std::string_view text, PrefsContent& out);
std::string SerializePrefs(const PrefsContent& content);

}  // namespace prowl
