// The component-side calls that go through the engine.
#include "engine/engine_impl.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"

namespace prowl {

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

// The function returns a reference, so an unattached component needs a string that outlives the
// call; the static empty one serves all of them.
const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

// Without an object only the flag is stored. With one, Activate goes first and RefreshLive second,
// both under the one if through the comma. Setting the value it already has does nothing, so
// repeated calls do not reach the engine.
void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) Engine::Get().Activate(this), Engine::Get().RefreshLive(this);
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineId Behaviour::StartRoutine(Routine r) { return Engine::Get().StartRoutine(this, std::move(r)); }
void Behaviour::StopRoutine(RoutineId id) { Engine::Get().StopRoutine(this, id); }
void Behaviour::StopAllRoutines() { Engine::Get().StopAllRoutines(this); }
// The period of -1 marks an entry that runs once.
void Behaviour::Invoke(std::function<void()> fn, float delay) { Engine::Get().AddInvoke(this, "", std::move(fn), delay, -1.f); }
void Behaviour::Invoke(std::string name, std::function<void()> fn, float delay) {
    Engine::Get().AddInvoke(this, std::move(name), std::move(fn), delay, -1.f);
}
void Behaviour::InvokeRepeating(std::string name, std::function<void()> fn, float delay, float period) {
    if (period <= 0.f) {
        Log::Warning("engine", "InvokeRepeating '" + name + "' with period <= 0 runs once");
        period = -1.f;
    }
    Engine::Get().AddInvoke(this, std::move(name), std::move(fn), delay, period);
}
// A null name matches all pending invokes of this behaviour, named or not.
void Behaviour::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(std::string_view name) {
    // The engine takes a pointer to a std::string, so the view is copied; the copy lives until the
    // call returns.
    std::string n(name);
    Engine::Get().CancelInvoke(this, &n);
}
bool Behaviour::IsInvoking(std::string_view name) const {
    std::string n(name);
    return Engine::Get().IsInvoking(this, &n);
}
bool Behaviour::IsInvoking() const { return Engine::Get().IsInvoking(this, nullptr); }

}  // namespace prowl
