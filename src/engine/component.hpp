#pragma once
// Component: the unit of behaviour on a GameObject, with the lifecycle hooks the
// frame loop calls. Only hooks a class overrides are scheduled (found at
// AddComponent time), so an idle component costs nothing per frame.
// Behaviour adds timed routines and repeating calls.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/message.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"

namespace prowl {

class GameObject;
class Transform;
class Collider;   // defined by the physics layer
struct Collision; // defined by the physics layer

namespace hook {
enum : uint32_t {
    Update = 1u << 0,
    FixedUpdate = 1u << 1,
    LateUpdate = 1u << 2,
    Trigger = 1u << 3,
    Collision = 1u << 4,
};
}

class Component : public Object {
public:
    Component() = default;
    // Copies (Instantiate) keep the configured values, never the engine's bookkeeping.
    Component(const Component& o) : Object(o), enabled_(o.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}
    // SendMessage target: return true when `message` was handled.
    virtual bool OnMessage(std::string_view message, const MessageValue& value) {
        (void)message; (void)value;
        return false;
    }

    uint32_t hooks() const { return hooks_; }
    bool started() const { return started_; }

private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;          // OnEnable called and OnDisable not yet
    bool destroyed_ = false;     // queued or done; no more calls
    bool startQueued_ = false;
    uint32_t hooks_ = 0;
    int slot_[3] = {-1, -1, -1}; // index in the Update / FixedUpdate / LateUpdate lists
    Cloner cloner_ = nullptr;
};

class Behaviour : public Component {
public:
    // Runs the routine at once up to its first wait; then the frame loop resumes it.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Calls `fn` once after `delay` seconds of game time.
    void Invoke(std::function<void()> fn, float delay);
    void Invoke(std::string name, std::function<void()> fn, float delay);
    // Calls `fn` after `delay`, then every `period` seconds of game time.
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float period);
    void CancelInvoke();
    void CancelInvoke(std::string_view name);
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;
};

namespace detail {
template <class T>
constexpr uint32_t HooksOf() {
    uint32_t b = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) b |= hook::Update;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) b |= hook::FixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) b |= hook::LateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)>
                  || !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>
                  || !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>)
        b |= hook::Trigger;
    if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collision&)>
                  || !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(Collision&)>)
        b |= hook::Collision;
    return b;
}
}  // namespace detail

}  // namespace prowl
