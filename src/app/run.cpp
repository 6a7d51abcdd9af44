#include "app/run.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "engine/scene_manager.hpp"
#include "scenes/scenes.hpp"

namespace prowl {

int RunGame(const AppOptions& o) {
    if (o.seed) Random::Seed(*o.seed);
    Prefs::Open(o.dataDir ? std::filesystem::path(*o.dataDir) : Prefs::DefaultDirectory());
    RegisterScenes();
    Engine& engine = Engine::Get();
    if (!engine.LoadNow(o.scene)) {
        Log::Error("app", "cannot start in scene '" + o.scene + "'");
        Prefs::Close();
        return 1;
    }
    if (!o.headless) Log::Warning("app", "no window in this build yet; running headless");
    const float frame = 1.f / 60.f;
    for (long n = 0; !engine.quitRequested() && (!o.frames || n < *o.frames); ++n) engine.Frame(frame);
    engine.Reset();
    Prefs::Close();
    return 0;
}

}  // namespace prowl
