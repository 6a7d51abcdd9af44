/*
 * Owns a scene's objects in a flat array in which each object remembers its own slot, so taking
 * one out needs no search there. CreateObject fills the array and, while the scene is building,
 * also records creation order, which FinishBuild follows when it activates components. DestroyAll
 * works root by root and drops the systems only after the objects are gone.
 */
#include "engine/scene.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace prowl {

Scene::Scene(std::string name, bool building) : name_(std::move(name)), building_(building) {}

Scene::~Scene() { DestroyAll(); }

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    auto g = std::make_unique<GameObject>(this, std::move(name));
    GameObject* raw = g.get();
    Adopt(std::move(g));
    if (building_) buildOrder_.push_back(raw);
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    obj->sceneIndex_ = int(objects_.size());
    objects_.push_back(std::move(obj));
    GameObject::CountPopulationChange();
}

// The last object fills the gap and takes over its index: releasing slot 1 of 4 moves slot 3 into
// slot 1, so array order is not creation order. Returns null for an object this scene does not
// hold.
std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    int i = obj->sceneIndex_;
    if (i < 0 || i >= int(objects_.size()) || objects_[size_t(i)].get() != obj) return nullptr;
    std::unique_ptr<GameObject> out = std::move(objects_[size_t(i)]);
    if (size_t(i) + 1 != objects_.size()) {
        objects_[size_t(i)] = std::move(objects_.back());
        objects_[size_t(i)]->sceneIndex_ = i;
    }
    objects_.pop_back();
    out->sceneIndex_ = -1;
    GameObject::CountPopulationChange();
    buildOrder_.erase(std::remove(buildOrder_.begin(), buildOrder_.end(), obj), buildOrder_.end());
    return out;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform()->parent()) out.push_back(o.get());
    return out;
}

void Scene::FinishBuild() {
    // Cleared before activation, so objects created while components wake are not queued.
    building_ = false;
    auto order = std::move(buildOrder_);
    buildOrder_.clear();
    for (GameObject* g : order)
        for (auto& c : g->components()) Engine::Get().Activate(c.get());
}

void Scene::DestroyAll() {
    for (auto& s : systems_) s->OnSceneUnload();
    // Roots first; DestroyNow takes the children with them.
    while (!objects_.empty()) {
        GameObject* root = objects_.back()->transform()->root()->gameObject();
        // A root owned by another scene stays alive; only this scene's entry is destroyed.
        if (root->scene() != this) {
            objects_.pop_back();
            GameObject::CountPopulationChange();
            continue;
        }
        Engine::Get().DestroyNow(root);
    }
    systems_.clear();
    systemIndex_.clear();
}

}  // namespace prowl
