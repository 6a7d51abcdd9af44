#pragma once
// GameObject: a named, tagged, layered object in a scene with a Transform and the
// components it owns. Free functions below create, copy, find and destroy objects.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/component.hpp"
#include "engine/message.hpp"
#include "engine/object.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace prowl {

class Scene;

class GameObject : public Object {
public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    TrackedValue<std::string, GameObject> tag{this, "Untagged"};  // a change counts in populationVersion()
    TrackedValue<int, GameObject> layer{this, 0};  // a change counts as a write of the transform

    Transform* transform() const { return transform_.get(); }
    // The tag's and the layer's change signal (see TrackedValue).
    void ValueWritten(const void* field) {
        if (field == static_cast<const void*>(&tag)) CountPopulationChange();
        else if (transform_) transform_->ValueWritten();
    }
    // Bumped by every change to what the finds below and FindObjectsOfType can return:
    // objects made, moved between scenes, destroyed, (de)activated or retagged, components
    // added or destroyed, scenes loaded. Unchanged: a find may answer from its last scan.
    static uint64_t populationVersion();
    static void CountPopulationChange();
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool destroyed() const { return destroyed_; }
    // Every hook any component ever attached here overrides (a superset of those of the
    // live components): a caller may skip the object when its hook is not among them.
    uint32_t hooksEverAttached() const { return hooksEverAttached_; }

    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        c->hooks_ = detail::HooksOf<T>();
        if constexpr (std::is_copy_constructible_v<T>)
            c->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(src));
            };
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included; inactive children are skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* ch : transform_->children())
            if (auto* t = ch->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_.get(); t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls OnMessage on every live component; returns whether any handled it.
    bool SendMessage(std::string_view message, const MessageValue& value = {});

    // Active objects of the loaded scenes.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    void RefreshActive();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* ch : transform_->children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    Scene* scene_;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    uint32_t hooksEverAttached_ = 0;
    int sceneIndex_ = -1;
};

template <class T>
T* Component::GetComponent() const { return gameObject_ ? gameObject_->GetComponent<T>() : nullptr; }

// A new empty object in the active scene (or under `parent`, in its scene).
GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);

// A deep copy of `original` with its children and components (configured values
// copied; references into the copied hierarchy remapped onto the copies), placed at
// the world pose given, in the active scene or under `parent`.
GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

// Destroys at the end of the frame, or after `delay` seconds of game time.
void Destroy(GameObject* obj, float delay = 0.f);
void Destroy(Component* c, float delay = 0.f);
// Moves the root of `obj` to the scene that survives every load.
void DontDestroyOnLoad(GameObject* obj);

std::vector<GameObject*> AllLoadedObjects();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* g : AllLoadedObjects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        if (auto* c = g->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    // One scan per population change: animals ask for their herd mates on every alarm.
    static uint64_t version[2] = {~uint64_t(0), ~uint64_t(0)};
    static std::vector<T*> answer[2];
    const int k = includeInactive ? 1 : 0;
    if (version[k] == GameObject::populationVersion()) return answer[k];
    std::vector<T*> out;
    for (GameObject* g : AllLoadedObjects()) {
        if (!includeInactive && !g->activeInHierarchy()) continue;
        for (auto* c : g->GetComponents<T>()) out.push_back(c);
    }
    answer[k] = out;
    version[k] = GameObject::populationVersion();
    return out;
}

}  // namespace prowl
