/*
 * Copies object trees and moves them between scenes. Copy first builds the bare objects and notes
 * which components belong where, then clones those components, then redirects the references
 * gathered on the way from originals to copies. Waking comes last, so an Awake sees a complete
 * tree. The map from original to copy is shared by all these steps.
 */
#include <algorithm>
#include <functional>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace prowl {

namespace {
GameObject* CopyTreeImpl(const GameObject* src, Scene* scene, Transform* parent, detail::RemapMap& map,
                     std::vector<std::pair<const Component*, GameObject*>>& comps) {
    GameObject* g = scene->CreateObject(src->name, nullptr);
    g->tag = src->tag;
    g->layer = src->layer;
    if (!src->activeSelf()) g->SetActive(false);
    Transform* t = g->transform();
    t->localPosition = src->transform()->localPosition;
    t->localRotation = src->transform()->localRotation;
    t->localScale = src->transform()->localScale;
    // Passing false leaves the local values just copied as they are; the top object has no parent
    // yet, and Copy attaches it later.
    if (parent) t->SetParent(parent, false);
    map[src] = g;
    map[src->transform()] = t;
    for (auto& c : src->components()) comps.emplace_back(c.get(), g);
    for (Transform* ch : src->transform()->children()) CopyTreeImpl(ch->gameObject(), scene, t, map, comps);
    return g;
}
}  // namespace

GameObject* Engine::Copy(const GameObject* original, const glm::vec3& position, const glm::quat& rotation,
                         Transform* parent) {
    if (!original) {
        Log::Error("engine", "Instantiate of a missing template");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->scene() : Engine::Get().ActiveScene();
    if (!scene) scene = &Engine::Get().NewActiveScene("Untitled");

    // The copy is built with Awake held back, like a scene being loaded.
    bool wasBuilding = scene->building_;
    // While this is set, Activate returns early, so the OnAttached calls below only list the
    // components.
    scene->building_ = true;
    detail::RemapMap map;
    std::vector<std::pair<const Component*, GameObject*>> comps;
    GameObject* root = CopyTreeImpl(original, scene, nullptr, map, comps);
    root->name = original->name + "(Clone)";

    detail::RemapScope scope;
    detail::RemapScope::Current() = &scope;
    std::vector<Component*> copies;
    for (auto& [src, dst] : comps) {
        if (!src->cloner_) {
            Log::Warning("engine", "component " + TypeName(typeid(*src)) + " cannot be copied; skipped");
            continue;
        }
        auto c = src->cloner_(*src);
        // Component's copy constructor carries over just the enabled flag, so the hooks, cloner
        // and owner are set by hand. Without the cloner, a copy could not be copied again.
        c->hooks_ = src->hooks_;
        c->cloner_ = src->cloner_;
        map[src] = c.get();
        copies.push_back(c.get());
        c->gameObject_ = dst;
        dst->hooksEverAttached_ |= c->hooks_;
        dst->components_.push_back(std::move(c));
    }
    detail::RemapScope::Current() = nullptr;
    // Done after the loop because a reference may point to a component that is cloned later than
    // its holder.
    for (auto& [ref, fn] : scope.tracked) fn(ref, map);

    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPosition(position);
    root->transform()->SetRotation(rotation);
    for (Component* c : copies) OnAttached(c);

    scene->building_ = wasBuilding;
    // If the scene was already building, the copies stay asleep and are left to that build.
    if (!wasBuilding) {
        // Wake in creation order, parents before children.
        std::vector<GameObject*> order;
        std::function<void(GameObject*)> walk = [&](GameObject* g) {
            order.push_back(g);
            for (Transform* ch : g->transform()->children()) walk(ch->gameObject());
        };
        walk(root);
        // The order is collected beforehand, so an Awake that reparents objects does not disturb
        // the walk.
        for (GameObject* g : order) {
            auto& list = scene->buildOrder_;
            list.erase(std::remove(list.begin(), list.end(), g), list.end());
            for (auto& c : g->components()) Activate(c.get());
        }
    }
    return root;
}


void Engine::MakePersistent(GameObject* obj) {
    if (!obj) return;
    // The whole tree moves, even when `obj` is a child deep inside it.
    GameObject* root = obj->transform()->root()->gameObject();
    Scene* target = PersistentScene();
    if (root->scene() == target) return;
    std::function<void(GameObject*)> move = [&](GameObject* g) {
        // Ownership passes straight from the old scene to the new one, so the object keeps its
        // address and `g` can still be used for its children.
        target->Adopt(g->scene()->Release(g));
        for (Transform* ch : g->transform()->children()) move(ch->gameObject());
    };
    move(root);
}

}  // namespace prowl
