#pragma once
// Internal to the engine library: what the Engine keeps between frames (component lists,
// routines, invokes, delayed destroys, the scene registry and the load in progress),
// shared by engine.cpp (frame loop and lifecycle), engine_schedule.cpp (routines and
// invokes), engine_loading.cpp (scene loading) and engine_facades.cpp.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"

namespace prowl {

struct RoutineEntry {
    Behaviour* owner;
    std::weak_ptr<const void> token;
    RoutineId id;
    Routine::Handle handle;
};

struct InvokeEntry {
    Behaviour* owner;
    std::weak_ptr<const void> token;
    std::string name;
    std::function<void()> fn;
    double next;
    float period;  // < 0: once
    bool dead = false;
};

struct DestroyEntry {
    std::weak_ptr<const void> token;
    GameObject* obj;
    Component* comp;
    double when;
};

struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncOperation> op;
    bool async = false;
    std::unique_ptr<Scene> scene;
    std::vector<SceneStep> steps;
    size_t next = 0;
};

struct Engine::Impl {
    std::vector<Component*> lists[3];
    bool listsDirty = false;
    std::vector<Component*> pendingStart;
    std::vector<RoutineEntry> routines;
    RoutineId nextRoutine = 1;
    std::vector<InvokeEntry> invokes;
    std::vector<DestroyEntry> destroys;
    double fixedAccumulator = 0.0;
    std::map<std::string, SceneBuilder, std::less<>> registry;
    std::unique_ptr<PendingLoad> load;
    std::map<int, std::function<void(Scene&)>> loadedCallbacks;
    int nextCallback = 1;
    // The routine being resumed: stopping it from inside is deferred until it yields.
    Routine::Handle running{};
    RoutineId runningId = 0;
    Behaviour* runningOwner = nullptr;
    bool runningStopped = false;
};

namespace engine_detail {
inline constexpr uint32_t kListHook[3] = {hook::FixedUpdate, hook::Update, hook::LateUpdate};
enum { kFixed = 0, kUpdate = 1, kLate = 2 };
}  // namespace engine_detail

}  // namespace prowl
