#pragma once
// Scene: the objects of one loaded level or menu, plus the scene systems (physics
// world, UI event system) that subsystems attach to it. While a scene is being
// built, Awake and OnEnable wait until the build ends, so builders can configure
// components before they wake, as a loaded scene file would.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace prowl {

class GameObject;
class Transform;
class Scene;

// A per-scene service driven by the frame loop.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per fixed step, after every FixedUpdate.
    virtual void FixedStep(float dt) { (void)dt; }
    // Once per frame in the input and UI events stage, before Start and Update.
    virtual void ProcessInput() {}
    // Before the objects of the scene are destroyed.
    virtual void OnSceneUnload() {}
};

class Scene {
public:
    explicit Scene(std::string name, bool building = true);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> Objects() const;
    std::vector<GameObject*> RootObjects() const;
    size_t ObjectCount() const { return objects_.size(); }
    bool building() const { return building_; }

    // The system of type S, made on first use (S takes a Scene& or nothing).
    template <class S>
    S& System() {
        auto it = systemIndex_.find(typeid(S));
        if (it != systemIndex_.end()) return static_cast<S&>(*systems_[it->second]);
        std::unique_ptr<S> s;
        if constexpr (std::is_constructible_v<S, Scene&>) s = std::make_unique<S>(*this);
        else s = std::make_unique<S>();
        S& ref = *s;
        systemIndex_.emplace(typeid(S), systems_.size());
        systems_.push_back(std::move(s));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        auto it = systemIndex_.find(typeid(S));
        return it == systemIndex_.end() ? nullptr : static_cast<S*>(systems_[it->second].get());
    }
    const std::vector<std::unique_ptr<SceneSystem>>& systems() const { return systems_; }

private:
    friend class Engine;
    friend class GameObject;
    void Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    void FinishBuild();
    void DestroyAll();

    std::string name_;
    bool building_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> buildOrder_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, size_t> systemIndex_;
};

}  // namespace prowl
