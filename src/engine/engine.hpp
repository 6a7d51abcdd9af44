#pragma once
// Engine: owns the loaded scenes and the frame loop that calls components.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/routine.hpp"
#include "engine/scene_manager.hpp"

namespace prowl {

class Behaviour;
class Component;
class GameObject;
class Object;
class Scene;
class Transform;

class Engine {
public:
    static Engine& Get();

    /// Runs one frame of `realDeltaSeconds` of real time, in this order:
    ///  1. Time: deltaTime = min(real, maximumDeltaTime) * timeScale; time advances.
    ///  2. Fixed steps by accumulator in scaled time (none while timeScale is 0); each
    ///     is FixedUpdate of all, then every scene system's FixedStep (physics step,
    ///     trigger and collision callbacks). deltaTime is fixedDeltaTime inside.
    ///  3. Input and UI events (scene systems' ProcessInput).
    ///  4. Start of components that have not started.
    ///  5. Update.
    ///  6. Timed routines, then repeating calls, whose time has come.
    ///  7. LateUpdate.
    ///  8. Delayed destroys whose time has come.
    ///  9. Scene loading: one async build step, or the pending replacement.
    /// 10. Stored settings changed this frame are written; per-frame input is cleared.
    /// Drawing follows, outside the engine.
    void Frame(float realDeltaSeconds);

    // Tears down every scene and schedule, and resets time (tests; quit).
    void Reset();

    Scene* ActiveScene() const { return active_.get(); }
    Scene* PersistentScene();
    // Scenes whose objects are live: the persistent one (if any) and the active one.
    std::vector<Scene*> LoadedScenes() const;
    // Makes an empty active scene now (tests and tools).
    Scene& NewActiveScene(std::string name);

    bool quitRequested() const { return quit_; }
    void RequestQuit() { quit_ = true; }

    // Bookkeeping hooks for GameObject and Component.
    void OnAttached(Component* c);
    void Activate(Component* c);
    void RefreshLive(Component* c);
    void OnHierarchyActiveChanged(GameObject* g, bool nowActive);
    void ScheduleDestroy(Object* target, GameObject* obj, Component* comp, float delay);
    void DestroyNow(GameObject* g);
    void DestroyNow(Component* c);
    GameObject* Copy(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                     Transform* parent);
    void MakePersistent(GameObject* obj);

    RoutineId StartRoutine(Behaviour* owner, Routine r);
    void StopRoutine(Behaviour* owner, RoutineId id);
    void StopAllRoutines(Behaviour* owner);
    void AddInvoke(Behaviour* owner, std::string name, std::function<void()> fn, float delay, float period);
    void CancelInvoke(Behaviour* owner, const std::string* name);
    bool IsInvoking(const Behaviour* owner, const std::string* name) const;

    // Builds `name` and makes it the active scene now, outside the frame (start-up, tests).
    bool LoadNow(const std::string& name);
    void RequestLoad(std::string name, std::shared_ptr<AsyncOperation> op, bool async);
    void Register(std::string name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    int AddSceneLoaded(std::function<void(Scene&)> fn);
    void RemoveSceneLoaded(int id);
    void ClearRegistry();

    // Calls `fn` inside the error policy: an exception is logged with the names.
    static void Guard(Component* c, const char* what, const std::function<void()>& fn);

    // Scenes go before the schedules they are registered in.
    ~Engine();

private:
    Engine();
    struct Impl;
    void RunFixedSteps();
    void RunStarts();
    void RunList(int which);
    void RunRoutines();
    void RunInvokes();
    void RunDestroys();
    void RunLoading();
    void ReplaceActive(std::unique_ptr<Scene> next);
    void CompactLists();
    bool Resume(struct RoutineEntry& e);
    void Kill(struct RoutineEntry& e);

    // First, so it outlives the scenes: a scene still standing at exit is torn down
    // through it.
    std::shared_ptr<Impl> impl_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    bool quit_ = false;
};

}  // namespace prowl
