#pragma once
// The on-disk form of the stored settings:
// {"version":1,"generation":N,"ints":{...},"strings":{...}}. `generation` counts the
// writes of the file, so a game can tell that another one stored a newer copy since it
// read it. Parsing never throws; what cannot be read is reported and left out.
#include <map>
#include <string>
#include <string_view>

namespace prowl {

struct PrefsContent {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
    int generation = 0;  // 0 in a file from before the counter
    bool operator==(const PrefsContent&) const = default;
};

enum class PrefsReadResult { Ok, NotJson, WrongTypes };

PrefsReadResult ParsePrefs(std::string_view text, PrefsContent& out);
std::string SerializePrefs(const PrefsContent& content);

}  // namespace prowl
