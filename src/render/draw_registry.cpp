#include "render/draw_registry.hpp"

#include "engine/component.hpp"

namespace prowl {

// Components of a scene still being built are not live yet (OnEnable waits for the
// end of the build), so this also keeps half-built scenes off the screen.
bool IsDrawable(const Component* c) { return c && c->isActiveAndEnabled(); }

}  // namespace prowl
