/*
 * Keeps a table of scene builders and turns a load request into the new active scene. RequestLoad
 * looks up the builder, collects its steps and leaves them as the single pending load; RunLoading
 * later runs the steps on a scene kept aside, then hands it to ReplaceActive, which destroys the
 * old scene before the new one takes over. A shared AsyncOperation carries progress and outcome
 * back to the caller. The SceneManager calls at the end forward to the Engine.
 */
#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/engine_impl.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_manager.hpp"

namespace prowl {

// Registering a name again replaces its builder.
void Engine::Register(std::string name, SceneBuilder builder) { impl_->registry[std::move(name)] = std::move(builder); }
bool Engine::HasScene(const std::string& name) const { return impl_->registry.count(name) > 0; }
// A pending load already holds its steps, so clearing the table does not stop it.
void Engine::ClearRegistry() { impl_->registry.clear(); }

int Engine::AddSceneLoaded(std::function<void(Scene&)> fn) {
    // Ids only grow, and the map is ordered by id, so callbacks run in the order they were added.
    int id = impl_->nextCallback++;
    impl_->loadedCallbacks.emplace(id, std::move(fn));
    return id;
}
void Engine::RemoveSceneLoaded(int id) { impl_->loadedCallbacks.erase(id); }

void Engine::RequestLoad(std::string name, std::shared_ptr<AsyncOperation> op, bool async) {
    auto it = impl_->registry.find(name);
    if (it == impl_->registry.end()) {
        Log::Error("scene", "no scene named '" + name + "'; staying in the current scene");
        // An unknown name fails only this operation; a load already pending goes on.
        op->failed_ = true;
        return;
    }
    if (impl_->load) {
        Log::Info("scene", "load of '" + impl_->load->name + "' replaced by '" + name + "'");
        impl_->load->op->failed_ = true;
    }
    auto p = std::make_unique<PendingLoad>();
    p->name = name;
    p->op = std::move(op);
    p->async = async;
    try {
        // The builder only lists the steps here; they run in RunLoading.
        p->steps = it->second();
    } catch (const std::exception& ex) {
        Log::Error("scene", "builder of '" + name + "' failed: " + ex.what());
        p->op->failed_ = true;
        return;
    }
    impl_->load = std::move(p);
}

// Requests a synchronous load and runs it at once instead of leaving it to a later RunLoading.
// Returns true only if the swap has finished by then.
bool Engine::LoadNow(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    RequestLoad(name, op, false);
    if (op->failed_) return false;
    RunLoading();
    return op->done_;
}

void Engine::RunLoading() {
    if (!impl_->load) return;
    PendingLoad& L = *impl_->load;
    if (!L.scene) L.scene = std::make_unique<Scene>(L.name, true);
    auto runStep = [&](size_t i) {
        try {
            // A step that throws is logged and the next one still runs, so a scene can come up
            // partly built. The index has already moved on, so the step is not retried.
            L.steps[i](*L.scene);
        } catch (const std::exception& ex) {
            Log::Error("scene", "building '" + L.name + "' step " + std::to_string(i) + ": " + ex.what());
        }
    };
    if (!L.async) {
        while (L.next < L.steps.size()) runStep(L.next++);
    } else if (L.next < L.steps.size()) {
        runStep(L.next++);
        // With 4 steps the calls report 0.225, 0.45, 0.675 and 0.9; the last tenth stands for the
        // swap. A load without steps does not get here, so there is no division by zero.
        L.op->progress_ = 0.9f * float(L.next) / float(L.steps.size());
        return;  // the replacement comes at the end of a later frame
    }
    L.op->progress_ = 0.9f;
    // The built scene stays pending at 0.9, and each later call asks again until activation is
    // allowed.
    if (!L.op->allowSceneActivation) return;
    // Taken out of impl_ before the swap: a hook or callback in ReplaceActive may request another
    // load, which must neither replace this one nor be lost when it finishes.
    auto load = std::move(impl_->load);
    ReplaceActive(std::move(load->scene));
    load->op->progress_ = 1.f;
    load->op->done_ = true;
}

void Engine::ReplaceActive(std::unique_ptr<Scene> next) {
    // active_ is empty while the old scene is torn down, and the two scenes are never active
    // together.
    std::unique_ptr<Scene> old = std::move(active_);
    old.reset();  // OnDisable / OnDestroy of the old objects
    active_ = std::move(next);
    GameObject::CountPopulationChange();
    if (active_ && active_->building()) active_->FinishBuild();
    // Works on a copy, so a callback may add or remove callbacks. One added now first runs at the
    // next load; one removed now may still run this time.
    auto callbacks = impl_->loadedCallbacks;
    for (auto& [id, fn] : callbacks) {
        try {
            fn(*active_);
        } catch (const std::exception& ex) {
            Log::Error("scene", std::string("scene-loaded callback: ") + ex.what());
        }
    }
#if defined(__GLIBC__)
    // The old scene and the building's scratch go back to the system, not only to the heap.
    malloc_trim(0);
#endif
}

// SceneManager.

void SceneManager::Register(std::string name, SceneBuilder builder) { Engine::Get().Register(std::move(name), std::move(builder)); }
void SceneManager::Register(std::string name, SceneStep step) {
    // Wraps the single step as a builder. Loaded asynchronously, it is built in one RunLoading
    // call and swapped in by a later one.
    Engine::Get().Register(std::move(name), [step] { return std::vector<SceneStep>{step}; });
}
bool SceneManager::Exists(std::string_view name) { return Engine::Get().HasScene(std::string(name)); }
void SceneManager::LoadScene(std::string_view name) {
    // Nobody keeps the operation, so a failure shows only in the log. The current scene stays
    // until RunLoading makes the swap.
    Engine::Get().RequestLoad(std::string(name), std::make_shared<AsyncOperation>(), false);
}
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestLoad(std::string(name), op, true);
    return op;
}
Scene* SceneManager::GetActiveScene() { return Engine::Get().ActiveScene(); }
int SceneManager::AddSceneLoaded(std::function<void(Scene&)> fn) { return Engine::Get().AddSceneLoaded(std::move(fn)); }
void SceneManager::RemoveSceneLoaded(int id) { Engine::Get().RemoveSceneLoaded(id); }
void SceneManager::ClearRegistry() { Engine::Get().ClearRegistry(); }


}  // namespace prowl
