/*
 * Picks the first drawable light in registry order as main.
 */
#include "render/light.hpp"

namespace prowl {

Light* Light::main() {
    for (Light* l : All())
        if (IsDrawable(l)) return l;
    return nullptr;
}

}  // namespace prowl
