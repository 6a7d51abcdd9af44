#pragma once
// StoreLinks: the web addresses the menu opens, built from a host that is a setting.
// A host that is not a plain host name gives no address, so a bad setting cannot turn
// a link into another one; query values are percent-encoded.
#include <string>
#include <string_view>

namespace prowl {

class StoreLinks {
public:
    // Letters, digits, '-' and '.', not empty.
    static bool IsPlainHost(std::string_view host);
    // Every byte but the unreserved ones (A-Z a-z 0-9 - . _ ~) as %XX.
    static std::string Encode(std::string_view value);
    // "https://host/path", with "?id=<value>" when `id` is given; empty for a bad host.
    static std::string Https(std::string_view host, std::string_view path, std::string_view id = {});
};

}  // namespace prowl
