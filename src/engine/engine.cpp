#include "engine/engine.hpp"

#include <algorithm>
#include <cxxabi.h>
#include <map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"

namespace prowl {

std::string TypeName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && d) ? d : t.name();
    std::free(d);
    // The class name alone reads best in log lines.
    if (out.find('<') == std::string::npos) {
        auto colons = out.rfind("::");
        if (colons != std::string::npos) out.erase(0, colons + 2);
    }
    return out;
}

detail::RemapScope*& detail::RemapScope::Current() {
    static RemapScope* current = nullptr;
    return current;
}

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

namespace {
constexpr uint32_t kListHook[3] = {hook::FixedUpdate, hook::Update, hook::LateUpdate};
enum { kFixed = 0, kUpdate = 1, kLate = 2 };
}  // namespace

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
    if (!persistent_) persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", false);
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
            c->slot_[i] = int(impl_->lists[i].size());
            impl_->lists[i].push_back(c);
        }
    }
    Activate(c);
}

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
    c->live_ = should;
    if (should) {
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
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
            if (auto* b = dynamic_cast<Behaviour*>(c)) StopAllRoutines(b);
        }
    }
}

void Engine::ScheduleDestroy(Object* target, GameObject* obj, Component* comp, float delay) {
    impl_->destroys.push_back({target->LifeToken(), obj, comp, Time::time + double(std::max(0.f, delay))});
}

void Engine::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* g = c->gameObject_;
    if (c->live_) {
        c->live_ = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    c->destroyed_ = true;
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
    std::replace(ps.begin(), ps.end(), c, static_cast<Component*>(nullptr));
    c->Kill();
    if (g) {
        auto& v = g->components_;
        auto it = std::find_if(v.begin(), v.end(), [c](auto& p) { return p.get() == c; });
        if (it != v.end()) v.erase(it);
    }
}

void Engine::DestroyNow(GameObject* g) {
    if (!g || g->destroyed_) return;
    g->destroyed_ = true;
    // Children go first, deepest first.
    auto kids = g->transform()->children();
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

RoutineId Engine::StartRoutine(Behaviour* owner, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!owner->gameObject() || !owner->gameObject()->activeInHierarchy() || owner->destroyed_) {
        Log::Warning("engine", "StartRoutine on an inactive object '" +
                                   (owner->gameObject() ? owner->gameObject()->name : std::string("?")) + "'");
        h.destroy();
        return 0;
    }
    RoutineEntry e{owner, owner->LifeToken(), impl_->nextRoutine++, h};
    RoutineId id = e.id;
    if (Resume(e)) impl_->routines.push_back(e);
    return id;
}

// Runs the routine to its next wait; false once it has ended (and is freed).
bool Engine::Resume(RoutineEntry& e) {
    auto prevRunning = impl_->running;
    bool prevStopped = impl_->runningStopped;
    auto prevId = impl_->runningId;
    auto prevOwner = impl_->runningOwner;
    impl_->running = e.handle;
    impl_->runningId = e.id;
    impl_->runningOwner = e.owner;
    impl_->runningStopped = false;
    e.handle.promise().wait = Routine::Wait::None;
    e.handle.resume();
    bool stopped = impl_->runningStopped;
    impl_->running = prevRunning;
    impl_->runningId = prevId;
    impl_->runningOwner = prevOwner;
    impl_->runningStopped = prevStopped;
    if (stopped) {
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    auto& p = e.handle.promise();
    if (p.error) {
        auto err = p.error;
        p.error = nullptr;
        Guard(e.owner, "routine", [&] { std::rethrow_exception(err); });
    }
    if (e.handle.done()) {
        e.handle.destroy();
        e.handle = {};
        return false;
    }
    return true;
}

void Engine::StopRoutine(Behaviour* owner, RoutineId id) {
    for (auto& e : impl_->routines)
        if (e.owner == owner && e.id == id && e.handle) Kill(e);
    if (id != 0 && impl_->running && impl_->runningId == id) impl_->runningStopped = true;
}

void Engine::StopAllRoutines(Behaviour* owner) {
    for (auto& e : impl_->routines)
        if (e.owner == owner && e.handle) Kill(e);
    if (impl_->running && impl_->runningOwner == owner) impl_->runningStopped = true;
}

void Engine::Kill(RoutineEntry& e) {
    if (e.handle == impl_->running) impl_->runningStopped = true;
    else e.handle.destroy();
    e.handle = {};
}

void Engine::AddInvoke(Behaviour* owner, std::string name, std::function<void()> fn, float delay, float period) {
    impl_->invokes.push_back(
        {owner, owner->LifeToken(), std::move(name), std::move(fn), Time::time + double(std::max(0.f, delay)), period});
}

void Engine::CancelInvoke(Behaviour* owner, const std::string* name) {
    for (auto& e : impl_->invokes)
        if (e.owner == owner && (!name || e.name == *name)) e.dead = true;
}

bool Engine::IsInvoking(const Behaviour* owner, const std::string* name) const {
    for (auto& e : impl_->invokes)
        if (!e.dead && e.owner == owner && (!name || e.name == *name)) return true;
    return false;
}

void Engine::Frame(float realDt) {
    if (realDt < 0.f) realDt = 0.f;
    Time::frameCount++;
    Time::unscaledDeltaTime = realDt;
    Time::unscaledTime += realDt;
    float dt = std::min(realDt, Time::maximumDeltaTime) * std::max(0.f, Time::timeScale);
    Time::deltaTime = dt;
    Time::time += dt;

    impl_->fixedAccumulator += dt;
    RunFixedSteps();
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
            Guard(c, names[which], [] { throw; });
        }
    }
}

void Engine::RunRoutines() {
    auto& rs = impl_->routines;
    const size_t n = rs.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry e = rs[i];
        if (!e.handle) continue;
        if (e.token.expired()) {
            rs[i].handle.destroy();
            rs[i].handle = {};
            continue;
        }
        auto& p = e.handle.promise();
        bool ready = Time::frameCount >= p.wakeFrame &&
                     (p.wait != Routine::Wait::Seconds || Time::time >= p.wakeTime - 1e-9);
        if (!ready) continue;
        if (!Resume(e)) {
            // The entry may have moved if a routine started another; find it by id.
            for (auto& r : rs)
                if (r.id == e.id) r.handle = {};
        }
    }
    rs.erase(std::remove_if(rs.begin(), rs.end(), [](const RoutineEntry& r) { return !r.handle; }), rs.end());
}

void Engine::RunInvokes() {
    auto& iv = impl_->invokes;
    const size_t n = iv.size();
    for (size_t i = 0; i < n; ++i) {
        if (iv[i].dead) continue;
        if (iv[i].token.expired()) {
            iv[i].dead = true;
            continue;
        }
        // Long frames catch up, but never spin.
        for (int fired = 0; fired < 16 && !iv[i].dead && Time::time >= iv[i].next - 1e-9; ++fired) {
            Behaviour* owner = iv[i].owner;
            auto fn = iv[i].fn;  // the call may add invokes and move the vector
            if (iv[i].period > 0.f) iv[i].next += iv[i].period;
            else iv[i].dead = true;
            if (owner->gameObject() && owner->gameObject()->activeInHierarchy())
                Guard(owner, ("invoke " + iv[i].name).c_str(), fn);
        }
    }
    iv.erase(std::remove_if(iv.begin(), iv.end(), [](const InvokeEntry& e) { return e.dead; }), iv.end());
}

void Engine::RunDestroys() {
    auto& ds = impl_->destroys;
    if (ds.empty()) return;
    std::vector<DestroyEntry> due;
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
        for (size_t r = 0; r < l.size(); ++r) {
            if (!l[r]) continue;
            l[r]->slot_[i] = int(w);
            l[w++] = l[r];
        }
        l.resize(w);
    }
}

void Engine::Register(std::string name, SceneBuilder builder) { impl_->registry[std::move(name)] = std::move(builder); }
bool Engine::HasScene(const std::string& name) const { return impl_->registry.count(name) > 0; }
void Engine::ClearRegistry() { impl_->registry.clear(); }

int Engine::AddSceneLoaded(std::function<void(Scene&)> fn) {
    int id = impl_->nextCallback++;
    impl_->loadedCallbacks.emplace(id, std::move(fn));
    return id;
}
void Engine::RemoveSceneLoaded(int id) { impl_->loadedCallbacks.erase(id); }

void Engine::RequestLoad(std::string name, std::shared_ptr<AsyncOperation> op, bool async) {
    auto it = impl_->registry.find(name);
    if (it == impl_->registry.end()) {
        Log::Error("scene", "no scene named '" + name + "'; staying in the current scene");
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
        p->steps = it->second();
    } catch (const std::exception& ex) {
        Log::Error("scene", "builder of '" + name + "' failed: " + ex.what());
        p->op->failed_ = true;
        return;
    }
    impl_->load = std::move(p);
}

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
            L.steps[i](*L.scene);
        } catch (const std::exception& ex) {
            Log::Error("scene", "building '" + L.name + "' step " + std::to_string(i) + ": " + ex.what());
        }
    };
    if (!L.async) {
        while (L.next < L.steps.size()) runStep(L.next++);
    } else if (L.next < L.steps.size()) {
        runStep(L.next++);
        L.op->progress_ = 0.9f * float(L.next) / float(L.steps.size());
        return;  // the replacement comes at the end of a later frame
    }
    L.op->progress_ = 0.9f;
    if (!L.op->allowSceneActivation) return;
    auto load = std::move(impl_->load);
    ReplaceActive(std::move(load->scene));
    load->op->progress_ = 1.f;
    load->op->done_ = true;
}

void Engine::ReplaceActive(std::unique_ptr<Scene> next) {
    std::unique_ptr<Scene> old = std::move(active_);
    old.reset();  // OnDisable / OnDestroy of the old objects
    active_ = std::move(next);
    if (active_ && active_->building()) active_->FinishBuild();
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

// Component and Behaviour.

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (gameObject_) Engine::Get().Activate(this), Engine::Get().RefreshLive(this);
}

bool Component::isActiveAndEnabled() const { return live_; }

RoutineId Behaviour::StartRoutine(Routine r) { return Engine::Get().StartRoutine(this, std::move(r)); }
void Behaviour::StopRoutine(RoutineId id) { Engine::Get().StopRoutine(this, id); }
void Behaviour::StopAllRoutines() { Engine::Get().StopAllRoutines(this); }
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
void Behaviour::CancelInvoke() { Engine::Get().CancelInvoke(this, nullptr); }
void Behaviour::CancelInvoke(std::string_view name) {
    std::string n(name);
    Engine::Get().CancelInvoke(this, &n);
}
bool Behaviour::IsInvoking(std::string_view name) const {
    std::string n(name);
    return Engine::Get().IsInvoking(this, &n);
}
bool Behaviour::IsInvoking() const { return Engine::Get().IsInvoking(this, nullptr); }

// SceneManager.

void SceneManager::Register(std::string name, SceneBuilder builder) { Engine::Get().Register(std::move(name), std::move(builder)); }
void SceneManager::Register(std::string name, SceneStep step) {
    Engine::Get().Register(std::move(name), [step] { return std::vector<SceneStep>{step}; });
}
bool SceneManager::Exists(std::string_view name) { return Engine::Get().HasScene(std::string(name)); }
void SceneManager::LoadScene(std::string_view name) {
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
