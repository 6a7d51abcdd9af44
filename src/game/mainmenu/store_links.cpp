/*
 * Builds an https address: the host is checked first, then host and path are joined as given, and
 * only the id is percent-encoded. A refused host is logged and yields an empty string, which
 * callers must take as no link.
 */
#include "game/mainmenu/store_links.hpp"

#include "engine/log.hpp"

namespace prowl {

namespace {
// Locale-free: the links must not change with the user's locale.
bool AsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }
}  // namespace

// A scheme, a port or a path in the setting fails here, since ':' and '/' are not accepted.
bool StoreLinks::IsPlainHost(std::string_view host) {
    if (host.empty()) return false;
    for (char c : host) {
        if (!AsciiAlnum(c) && c != '-' && c != '.') return false;
    }
    return true;
}

std::string StoreLinks::Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : value) {
        // Unsigned, because a negative char shifted right would index outside kHex. A space (0x20)
        // gives digits 2 and 0, so "%20".
        unsigned char u = static_cast<unsigned char>(c);
        if (AsciiAlnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    return out;
}

std::string StoreLinks::Https(std::string_view host, std::string_view path, std::string_view id) {
    if (!IsPlainHost(host)) {
        Log::Warning("mainmenu", "link host '" + std::string(host) + "' is not a plain host name; nothing opened");
        return {};
    }
    std::string url = "https://" + std::string(host) + std::string(path);
    if (!id.empty()) url += "?id=" + Encode(id);
    return url;
}

}  // namespace prowl
