#pragma once
// Checked fields of the game's JSON data files. A missing field leaves its value as it
// was; one of the wrong kind or out of range is reported through `warn` (with the value
// kept) and leaves it too, so a bad field never takes the good ones with it.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace prowl::data_fields {

using Warn = std::function<void(const std::string&)>;

// Titles, hints and labels are a few lines at most: longer ones are cut to this many bytes.
constexpr size_t kMaxText = 4096;
// Cuts `s` to kMaxText bytes, at a character's start; true when it was longer.
bool CutText(std::string& s);

// Each returns whether `out` was set from the field.
bool Number(const nlohmann::json& o, const char* key, float& out, float lo, float hi, const Warn& warn);
bool Whole(const nlohmann::json& o, const char* key, int& out, int lo, int hi, const Warn& warn);
bool Flag(const nlohmann::json& o, const char* key, bool& out, const Warn& warn);
// A text; one longer than kMaxText is cut there (warned).
bool Words(const nlohmann::json& o, const char* key, std::string& out, const Warn& warn);

// The whole text of `file` (a regular file under the data-file size cap), or nothing when
// it cannot be read; `why` then says why, for the warning.
std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& why);

}  // namespace prowl::data_fields
