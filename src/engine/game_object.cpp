/*
 * Implements the life of objects in a scene: attaching components, passing active state down the
 * hierarchy, messages, lookups, and the free functions that create, copy and destroy. Changes to
 * parent or active state end in RefreshActive, which works from the parent downwards and tells the
 * engine about each object that changed. A global population counter is raised by changes that can
 * alter a lookup, and cached answers hold only while it stands still. Copying and destroying are
 * passed on to the Engine.
 */
#include "engine/game_object.hpp"

#include <algorithm>
#include <functional>
#include <map>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace prowl {

GameObject::GameObject(Scene* scene, std::string n)
    : name(std::move(n)), scene_(scene), transform_(std::make_unique<Transform>(this)) {}

// Outdates cached answers that may still point at this object.
GameObject::~GameObject() { CountPopulationChange(); }

void GameObject::Attach(std::unique_ptr<Component> c) {
    // The back pointer, hook mask and ownership are all in place before OnAttached, so the engine
    // meets a component that already belongs to its object.
    c->gameObject_ = this;
    Component* raw = c.get();
    // Bits are only added, never taken away, so the mask may name hooks of components since
    // destroyed.
    hooksEverAttached_ |= raw->hooks();
    components_.push_back(std::move(c));
    CountPopulationChange();
    Engine::Get().OnAttached(raw);
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Only the object's own wish; under an inactive parent it stays inactive in the hierarchy
    // until the parent is active too.
    activeSelf_ = on;
    RefreshActive();
}

void GameObject::OnParentChanged() {
    // A child follows its parent into the parent's scene.
    Transform* p = transform_->parent();
    if (p && p->gameObject()->scene_ != scene_) {
        // A std::function because the lambda calls itself. It walks the whole subtree, so children
        // change scene with their parent.
        std::function<void(GameObject*, Scene*)> move = [&](GameObject* g, Scene* to) {
            if (g->scene_ && g->scene_ != to) to->Adopt(g->scene_->Release(g));
            for (Transform* ch : g->transform_->children()) move(ch->gameObject(), to);
        };
        move(this, p->gameObject()->scene_);
    }
    RefreshActive();
}

void GameObject::RefreshActive() {
    Transform* p = transform_->parent();
    // Reads the parent's stored state, so a parent must be refreshed before its children. If a
    // parent goes inactive, a child with activeSelf_ true becomes inactive here but keeps its own
    // flag, and comes back with the parent.
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    bool changed = now != activeInHierarchy_;
    activeInHierarchy_ = now;
    // Counted before the engine is told, so a lookup made from a hook scans afresh.
    if (changed) CountPopulationChange();
    if (changed) Engine::Get().OnHierarchyActiveChanged(this, now);
    // Copy: a hook may reparent children.
    auto kids = transform_->children();
    for (Transform* ch : kids) ch->gameObject()->RefreshActive();
}

bool GameObject::SendMessage(std::string_view message, const MessageValue& value) {
    bool handled = false;
    auto comps = GetComponents<Component>();
    for (Component* c : comps) {
        if (!c->isActiveAndEnabled()) continue;
        // The call stands left of the ||, so later components get the message even when an earlier
        // one has handled it.
        Engine::Guard(c, "SendMessage", [&] { handled = c->OnMessage(message, value) || handled; });
    }
    if (!handled)
        Log::Warning("engine", "SendMessage '" + std::string(message) + "' has no receiver on '" + name + "'");
    return handled;
}

std::vector<GameObject*> AllLoadedObjects() {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Get().LoadedScenes()) {
        auto objs = s->Objects();
        out.insert(out.end(), objs.begin(), objs.end());
    }
    return out;
}

GameObject* GameObject::Find(std::string_view n) {
    // A path "a/b" starts at a root object.
    auto slash = n.find('/');
    for (GameObject* g : AllLoadedObjects()) {
        if (!g->activeInHierarchy() || g->destroyed_) continue;
        if (slash == std::string_view::npos) {
            if (g->name == n) return g;
        } else if (!g->transform()->parent() && g->name == n.substr(0, slash)) {
            if (Transform* t = g->transform()->Find(n.substr(slash + 1)))
                if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        }
    }
    return nullptr;
}

namespace {
uint64_t g_population = 0;
}  // namespace

uint64_t GameObject::populationVersion() { return g_population; }
void GameObject::CountPopulationChange() { ++g_population; }

GameObject* GameObject::FindWithTag(std::string_view t) {
    // Asked per animal per frame: the answer stands until the population changes.
    struct Answer {
        uint64_t version;
        GameObject* found;
    };
    static std::map<std::string, Answer, std::less<>> answers;
    auto it = answers.find(t);
    // A null answer is kept as well, so asking for an absent tag does not scan again until
    // something changes.
    if (it != answers.end() && it->second.version == g_population) return it->second.found;
    GameObject* found = nullptr;
    for (GameObject* g : AllLoadedObjects())
        if (g->activeInHierarchy() && !g->destroyed_ && g->tag == t) {
            found = g;
            break;
        }
    if (it == answers.end()) {
        // Only reached for a new tag, so no iterator in use is lost; `it` is set again by the
        // emplace.
        if (answers.size() > 64) answers.clear();  // bounded whatever tags are asked for
        it = answers.emplace(std::string(t), Answer{}).first;
    }
    it->second = {g_population, found};
    return found;
}

// Not cached: each call scans all loaded objects.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* g : AllLoadedObjects())
        if (g->activeInHierarchy() && !g->destroyed_ && g->tag == t) out.push_back(g);
    return out;
}

GameObject* CreateGameObject(std::string name, Transform* parent) {
    // A parent decides the scene. Without one the active scene is used, and if there is none, a
    // new one is made so that the object has a home.
    Scene* s = parent ? parent->gameObject()->scene() : Engine::Get().ActiveScene();
    if (!s) s = &Engine::Get().NewActiveScene("Untitled");
    return s->CreateObject(std::move(name), parent);
}

GameObject* Instantiate(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    return Engine::Get().Copy(original, position, rotation, parent);
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    // Checked here because the pose below is read from the original.
    if (!original) {
        Log::Error("engine", "Instantiate of a missing template");
        return nullptr;
    }
    return Instantiate(original, original->transform()->Position(), original->transform()->Rotation(), parent);
}

void Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    // The object is passed twice, as the thing to destroy and as its kind; the component slot
    // stays null. The overload below does the reverse.
    Engine::Get().ScheduleDestroy(obj, obj, nullptr, delay);
}

void Destroy(Component* c, float delay) {
    if (!c) return;
    Engine::Get().ScheduleDestroy(c, nullptr, c, delay);
}

void DontDestroyOnLoad(GameObject* obj) { Engine::Get().MakePersistent(obj); }

}  // namespace prowl
