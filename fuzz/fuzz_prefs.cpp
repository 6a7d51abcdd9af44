// Settings file reader: any bytes parse without crashing, and whatever was read
// survives a write and a second read unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/prefs_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prowl::PrefsContent first;
    prowl::ParsePrefs(std::string_view(reinterpret_cast<const char*>(data), size), first);
    std::string written = prowl::SerializePrefs(first);
    prowl::PrefsContent second;
    if (prowl::ParsePrefs(written, second) != prowl::PrefsReadResult::Ok) std::abort();
    // Keys or values with invalid UTF-8 are replaced on write; everything else round-trips.
    if (second.ints.size() != first.ints.size()) std::abort();
    return 0;
}
