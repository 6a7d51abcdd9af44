/*
 * Keeps a short memory of the living animals the bot is allowed to know about. Look works on a
 * timer and calls LookNow, which drops the dead, ages the remaining sightings, refreshes the
 * animals that Sees accepts and forgets those unseen for too long. In screen-only mode, set by
 * Bind, an animal has to be on the minimap or in the camera's view; otherwise Sees accepts each
 * one.
 */
#include "app/autoplay/bot_eyes.hpp"

#include <algorithm>

#include "engine/application.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"
#include "packages/minimap/minimap.hpp"
#include "physics/collider.hpp"
#include "physics/physics.hpp"
#include "render/camera.hpp"
#include "render/graphics_quality.hpp"

namespace prowl {

namespace {
bool Under(const GameObject* obj, const GameObject* root) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

// The map shows the animal's dot: its marker is on and it lies within the map's range.
bool OnMap(const Minimap& map, const AnimalAI& animal, const GameObject* player) {
    if (!map.gameObject()->activeInHierarchy() || !player) return false;
    for (const Minimap::Marker& m : map.markers()) {
        if (m.owner.get() != animal.gameObject()) continue;
        // The first marker owned by the animal decides; further ones are not looked at.
        if (!m.flag || !m.flag->activeInHierarchy()) return false;
        // Only x and z count, so a difference in height does not take an animal off the map.
        const glm::vec3 d = animal.transform()->Position() - player->transform()->Position();
        return glm::length(glm::vec2(d.x, d.z)) <= map.worldRadius;
    }
    return false;
}
}  // namespace

bool BotEyes::Alive(const AnimalAI* ai) {
    return ai && ai->gameObject()->activeInHierarchy() && ai->gameObject()->CompareTag("Respawn") && !ai->dead() &&
           ai->currentHealth > 0;
}

void BotEyes::Bind(GameObject* player, bool screenOnly) {
    player_ = player;
    screenOnly_ = screenOnly;
    map_ = FindObjectOfType<Minimap>(true);
    known_.clear();
    // With the timer at zero, the first Look after binding looks at once.
    timer_ = sinceLook_ = 0.f;
}

bool BotEyes::InView(const Camera& camera, float aspect, const AnimalAI& animal, const GameObject* player,
                     float range) {
    if (!camera.gameObject()->activeInHierarchy()) return false;
    const glm::vec3 centre = animal.transform()->Position() + glm::vec3(0.f, 0.6f, 0.f);
    const glm::vec3 vp = camera.WorldToViewportPoint(centre, aspect);
    if (vp.z < camera.nearClipPlane || vp.z > std::min(range, camera.farClipPlane)) return false;
    if (vp.x < 0.f || vp.x > 1.f || vp.y < 0.f || vp.y > 1.f) return false;
    // Hidden behind the ground or an obstacle; the player, the animal itself and other
    // animals do not hide it (a player still sees part of it).
    glm::vec3 from = camera.transform()->Position();
    const int mask = ~((1 << AnimalLayers::IgnoreRaycast) | (1 << AnimalLayers::Water));
    // Follows the line of sight through at most six things that do not hide the animal.
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 to = centre - from;
        const float length = glm::length(to);
        // Close enough to count as reached; it also keeps the division by length below away from
        // zero.
        if (length < 0.3f) return true;
        RaycastHit hit;
        if (!Physics::Raycast(from, to / length, length, hit, mask, false)) return true;
        const GameObject* g = hit.collider ? hit.collider->gameObject() : nullptr;
        const bool seeThrough =
            !g || Under(g, animal.gameObject()) || Under(g, player) || g->GetComponentInParent<AnimalAI>();
        if (!seeThrough) return false;
        // Starts the next ray 0.05 beyond the hit, so it does not strike the same surface point
        // again.
        from = hit.point + to / length * 0.05f;
    }
    // After six see-through hits the animal counts as seen.
    return true;
}

bool BotEyes::Sees(const AnimalAI& animal) const {
    if (!screenOnly_) return true;
    const GameObject* player = player_.get();
    if (Minimap* map = map_.get(); map && OnMap(*map, animal, player)) return true;
    const Camera* camera = Camera::main();
    // A height of zero would break the aspect ratio below.
    if (!camera || Screen::height <= 0) return false;
    const float range = GraphicsQuality::Current().drawDistance * kFogShare;
    return InView(*camera, float(Screen::width) / float(Screen::height), animal, player, range);
}

void BotEyes::Look(float dt) {
    // Adds up the real time between looks, which can be longer than the period when frames are
    // slow; LookNow ages the sightings by this sum.
    sinceLook_ += dt;
    if ((timer_ -= dt) > 0.f) return;
    timer_ = kLookPeriod;
    LookNow();
    sinceLook_ = 0.f;
}

void BotEyes::LookNow() {
    const float elapsed = sinceLook_;
    std::erase_if(known_, [](const Sighting& s) { return !Alive(s.animal.get()); });
    // The small minimum keeps unseenFor above zero even when no time has passed, so after a look
    // exactly 0 means seen in that look.
    for (Sighting& s : known_) s.unseenFor += std::max(elapsed, 1e-3f);
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn")) {
        auto* ai = g->GetComponent<AnimalAI>();
        if (!Alive(ai) || !Sees(*ai)) continue;
        auto it = std::find_if(known_.begin(), known_.end(), [ai](const Sighting& s) { return s.animal.get() == ai; });
        // insert returns the place of the new entry, so the lines below work for both old and new
        // sightings.
        if (it == known_.end()) it = known_.insert(known_.end(), Sighting{Ref<AnimalAI>(ai)});
        it->position = ai->transform()->Position();
        it->unseenFor = 0.f;
    }
    // Runs after the refresh, so an animal seen again just now is kept however old its sighting
    // was.
    std::erase_if(known_, [](const Sighting& s) { return s.unseenFor > kMemorySeconds; });
}

// The animal comes back with the next look if it is alive and Sees accepts it.
void BotEyes::Forget(const AnimalAI* animal) {
    std::erase_if(known_, [animal](const Sighting& s) { return s.animal.get() == animal; });
}

// The pointer leads into known_, so use it before the next Look, Forget or Bind changes the list.
// Null means the animal is not remembered.
const Sighting* BotEyes::Find(const AnimalAI* animal) const {
    for (const Sighting& s : known_)
        if (s.animal.get() == animal) return &s;
    return nullptr;
}

}  // namespace prowl
