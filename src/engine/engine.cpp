/*
 * Takes components through their lives and runs the frame. A component enters by OnAttached, which
 * lists it for the hooks it overrides; Activate wakes it, RefreshLive turns it on or off and
 * queues its Start, and RunList calls it while it is live and started. DestroyNow blanks its list
 * entries instead of erasing them, so a pass in progress keeps its indices, and CompactLists
 * closes the gaps late in the frame. Exceptions from these callbacks end in Guard, so one failing
 * component does not stop the others.
 */
#include "engine/engine.hpp"

#include <algorithm>
#include <cxxabi.h>

#include "engine/engine_impl.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/time.hpp"

namespace prowl {

using namespace engine_detail;

std::string TypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    // __cxa_demangle allocates with malloc, so the buffer is freed by hand; free accepts the null
    // of a failed call.
    std::free(d);
    // The class name alone reads best in log lines.
    if (out.find('<') == std::string::npos) {
        // "prowl::DenModel" becomes "DenModel". A template name stays whole, since its last "::"
        // may lie inside the arguments.
        auto colons = out.rfind("::");
        if (colons != std::string::npos) out.erase(0, colons + 2);
    }
    return out;
}

// Returned by reference so that Copy can set and clear the current scope through the same call.
detail::RemapScope*& detail::RemapScope::Current() {
    static RemapScope* current = nullptr;
    return current;
}

Engine::Engine() : impl_(std::make_shared<Impl>()) {}

Engine::~Engine() { Reset(); }

Engine& Engine::Get() {
    static Engine e;
    return e;
}

void Engine::Guard(Component* c, const char* what, const std::function<void()>& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        std::string obj = (c && c->gameObject()) ? c->gameObject()->name : "?";
        std::string comp = c ? TypeName(typeid(*c)) : "?";
        Log::Error("engine", obj + "/" + comp + "." + what + ": " + ex.what());
    } catch (...) {
        std::string obj = (c && c->gameObject()) ? c->gameObject()->name : "?";
        Log::Error("engine", obj + "." + what + ": unknown exception");
    }
}

Scene* Engine::PersistentScene() {
    if (!persistent_) {
        persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", false);
        GameObject::CountPopulationChange();
    }
    return persistent_.get();
}

std::vector<Scene*> Engine::LoadedScenes() const {
    std::vector<Scene*> out;
    if (persistent_) out.push_back(persistent_.get());
    if (active_) out.push_back(active_.get());
    return out;
}

Scene& Engine::NewActiveScene(std::string name) {
    ReplaceActive(std::make_unique<Scene>(std::move(name), false));
    return *active_;
}

void Engine::Reset() {
    impl_->load.reset();
    active_.reset();
    persistent_.reset();
    GameObject::CountPopulationChange();
    for (auto& e : impl_->routines)
        if (e.handle) e.handle.destroy();
    impl_->routines.clear();
    impl_->invokes.clear();
    impl_->destroys.clear();
    impl_->pendingStart.clear();
    for (auto& l : impl_->lists) l.clear();
    impl_->fixedAccumulator = 0.0;
    impl_->loadedCallbacks.clear();
    quit_ = false;
    Time::Reset();
}

void Engine::OnAttached(Component* c) {
    for (int i = 0; i < 3; ++i) {
        if (c->hooks_ & kListHook[i]) {
            // The slot is the component's index in this list, which lets DestroyNow blank the
            // entry without a search.
            c->slot_[i] = int(impl_->lists[i].size());
            impl_->lists[i].push_back(c);
        }
    }
    Activate(c);
}

// Does nothing while the scene is building or the object is inactive; Copy and
// OnHierarchyActiveChanged call it again when that ends. awoken_ is set before the call, so Awake
// is not repeated even if it throws or leads back here.
void Engine::Activate(Component* c) {
    GameObject* g = c->gameObject_;
    if (c->destroyed_ || !g || g->scene()->building() || !g->activeInHierarchy()) return;
    if (!c->awoken_) {
        c->awoken_ = true;
        Guard(c, "Awake", [c] { c->Awake(); });
    }
    RefreshLive(c);
}

void Engine::RefreshLive(Component* c) {
    GameObject* g = c->gameObject_;
    bool should = c->awoken_ && !c->destroyed_ && c->enabled_ && g && g->activeInHierarchy() && !g->scene()->building();
    if (should == c->live_) return;
    // Changed before the callback, so an OnEnable or OnDisable that leads back here compares
    // against the new state and does not call itself again.
    c->live_ = should;
    if (should) {
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
        // RunStarts drops a component that was switched off before its Start and clears
        // startQueued_, so the next enabling queues it again.
        if (!c->started_ && !c->startQueued_) {
            c->startQueued_ = true;
            impl_->pendingStart.push_back(c);
        }
    } else {
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

void Engine::OnHierarchyActiveChanged(GameObject* g, bool nowActive) {
    auto comps = g->GetComponents<Component>();
    for (Component* c : comps) {
        if (nowActive) {
            Activate(c);
        } else {
            RefreshLive(c);
            // Going inactive ends the routines, while calls set up with Invoke are left in place;
            // DestroyNow cancels those.
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopAllRoutines(b);
        }
    }
}

void Engine::ScheduleDestroy(Object* target, GameObject* obj, Component* comp, float delay) {
    // A negative delay counts as 0. The due time is in game time, so a timeScale of 0 holds back a
    // delayed destroy. The token lets RunDestroys skip a target that has died in the meantime.
    impl_->destroys.push_back({target->LifeToken(), obj, comp, Time::time + double(std::max(0.f, delay))});
}

// The order matters: destroyed_ is set before OnDestroy so that a nested call returns at once, and
// the lists and queues let go of the component before the erase near the end frees it. OnDestroy
// is skipped for a component that never woke. The caller must not use `c` afterwards.
void Engine::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* g = c->gameObject_;
    if (c->live_) {
        c->live_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    c->destroyed_ = true;
    GameObject::CountPopulationChange();
    if (c->awoken_) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        StopAllRoutines(b);
        CancelInvoke(b, nullptr);
    }
    for (int i = 0; i < 3; ++i)
        if (c->slot_[i] >= 0) {
            impl_->lists[i][size_t(c->slot_[i])] = nullptr;
            c->slot_[i] = -1;
            impl_->listsDirty = true;
        }
    auto& ps = impl_->pendingStart;
    // Blanked rather than erased, because RunStarts may be walking this queue by index.
    std::replace(ps.begin(), ps.end(), c, static_cast<Component*>(nullptr));
    c->Kill();
    if (g) {
        auto& v = g->components_;
        auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
        if (it != v.end()) v.erase(it);
    }
    GameObject::CountPopulationChange();
}

void Engine::DestroyNow(GameObject* g) {
    if (!g || g->destroyed_) return;
    g->destroyed_ = true;
    GameObject::CountPopulationChange();
    // Children go first, deepest first.
    auto kids = g->transform()->children();
    // `kids` is a copy, because each child's DestroyNow takes it out of this object's children_.
    for (Transform* ch : kids) DestroyNow(ch->gameObject());
    while (!g->components_.empty()) DestroyNow(g->components_.back().get());
    if (Transform* p = g->transform()->parent()) {
        auto& c = p->children_;
        c.erase(std::remove(c.begin(), c.end(), g->transform()), c.end());
        g->transform()->parent_ = nullptr;
    }
    g->transform()->Kill();
    g->Kill();
    Scene* s = g->scene();
    auto owned = s->Release(g);  // deleted here
}

void Engine::Frame(float realDt) {
    if (realDt < 0.f) realDt = 0.f;
    Time::frameCount++;
    Time::unscaledDeltaTime = realDt;
    Time::unscaledTime += realDt;
    // With 0.5 s of real time, a maximum of 0.1 and a timeScale of 0.5, dt is 0.05, while
    // unscaledDeltaTime stays 0.5.
    float dt = std::min(realDt, Time::maximumDeltaTime) * std::max(0.f, Time::timeScale);
    Time::deltaTime = dt;
    Time::time += dt;

    impl_->fixedAccumulator += dt;
    RunFixedSteps();
    // The fixed steps leave their own step in deltaTime, so the frame's value is put back for
    // Update and the rest.
    Time::deltaTime = dt;

    for (Scene* s : LoadedScenes())
        // By index: a system's work may make the scene's first system of another kind.
        for (size_t i = 0; i < s->systems().size(); ++i) s->systems()[i]->ProcessInput();

    RunStarts();
    RunList(kUpdate);
    RunRoutines();
    RunInvokes();
    RunList(kLate);
    RunDestroys();
    RunLoading();
    CompactLists();
    Prefs::FlushIfDirty();
    Input::EndFrame();
}

void Engine::RunFixedSteps() {
    const double step = Time::fixedDeltaTime;
    if (step <= 0) return;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 stays for the next
    // frame. The small tolerance keeps rounding from delaying a step that is due.
    while (impl_->fixedAccumulator >= step - 1e-7) {
        impl_->fixedAccumulator -= step;
        Time::inFixedStep = true;
        Time::deltaTime = float(step);
        Time::fixedTime += step;
        RunList(kFixed);
        for (Scene* s : LoadedScenes())
            for (size_t i = 0; i < s->systems().size(); ++i) s->systems()[i]->FixedStep(float(step));
        Time::inFixedStep = false;
    }
}

void Engine::RunStarts() {
    auto& ps = impl_->pendingStart;
    // The size is read on each turn, so a component that a Start brings to life is queued behind
    // and started in this same pass.
    for (size_t i = 0; i < ps.size(); ++i) {
        Component* c = ps[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue;
        c->started_ = true;
        Guard(c, "Start", [c] { c->Start(); });
    }
    ps.clear();
}

void Engine::RunList(int which) {
    auto& list = impl_->lists[which];
    // The size is taken once, so a component attached during the pass waits for the next one.
    // Indexing keeps working if an attachment makes the vector reallocate.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->live_ || !c->started_) continue;
        try {
            switch (which) {
                case kFixed: c->FixedUpdate(); break;
                case kUpdate: c->Update(); break;
                default: c->LateUpdate(); break;
            }
        } catch (...) {
            static const char* names[3] = {"FixedUpdate", "Update", "LateUpdate"};
            // The bare throw rethrows the exception being handled, so Guard logs it with the
            // hook's name.
            Guard(c, names[which], [] { throw; });
        }
    }
}

void Engine::RunDestroys() {
    auto& ds = impl_->destroys;
    if (ds.empty()) return;
    std::vector<DestroyEntry> due;
    // Entries not yet due move to the front and stay. The due ones are moved out before any
    // callback runs, since an OnDestroy may schedule more; those wait for a later frame.
    auto keep = std::partition(ds.begin(), ds.end(), [](const DestroyEntry& d) { return Time::time < d.when - 1e-9; });
    due.assign(keep, ds.end());
    ds.erase(keep, ds.end());
    for (auto& d : due) {
        if (d.token.expired()) continue;
        if (d.obj) DestroyNow(d.obj);
        else DestroyNow(d.comp);
    }
}

void Engine::CompactLists() {
    if (!impl_->listsDirty) return;
    impl_->listsDirty = false;
    for (int i = 0; i < 3; ++i) {
        auto& l = impl_->lists[i];
        size_t w = 0;
        // For example, [A, null, B] becomes [A, B] and B's slot goes from 2 to 1. The order of
        // calls is kept.
        for (size_t r = 0; r < l.size(); ++r) {
            if (!l[r]) continue;
            l[r]->slot_[i] = int(w);
            l[w++] = l[r];
        }
        l.resize(w);
    }
}

}  // namespace prowl
