#pragma once
// BotEyes: what the autoplay bot knows of the living wild animals (tag "Respawn").
// All-seeing eyes know every one wherever it is. Screen-only eyes know what a player
// sees: an animal in the main camera's picture, nearer than the fog hides it and not
// behind the ground or an obstacle, or one whose dot the mini-map shows within its
// range. A sighting is remembered where it was last seen for a while, so a prey that
// ran off-screen is looked for there.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ref.hpp"

namespace prowl {

class AnimalAI;
class Camera;
class GameObject;
class Minimap;

struct Sighting {
    Ref<AnimalAI> animal;
    glm::vec3 position{0.f};  // where it is now if visible, else where it was last seen
    float unseenFor = 0.f;    // seconds since it was last visible; 0 while visible
    bool visible() const { return unseenFor <= 0.f; }
};

class BotEyes {
public:
    static constexpr float kLookPeriod = 0.1f;   // seconds between two looks at the world
    static constexpr float kMemorySeconds = 12.f; // an unseen animal is forgotten after this
    static constexpr float kFogShare = 0.8f;     // of the draw distance: farther animals are lost in the fog

    void Bind(GameObject* player, bool screenOnly);
    // Looks again when due; `dt` is game time.
    void Look(float dt);
    // Forgets the sighting of `animal` (it was not where it was last seen).
    void Forget(const AnimalAI* animal);

    const std::vector<Sighting>& known() const { return known_; }
    const Sighting* Find(const AnimalAI* animal) const;
    bool screenOnly() const { return screenOnly_; }

    // Whether a player would see `animal` now: in view or on the mini-map.
    bool Sees(const AnimalAI& animal) const;
    // In `camera`'s picture (aspect width / height), within `range` metres and with a
    // clear line from the camera.
    static bool InView(const Camera& camera, float aspect, const AnimalAI& animal, const GameObject* player,
                       float range);
    static bool Alive(const AnimalAI* ai);

private:
    void LookNow();

    Ref<GameObject> player_;
    Ref<Minimap> map_;
    bool screenOnly_ = false;
    float timer_ = 0.f;
    float sinceLook_ = 0.f;
    std::vector<Sighting> known_;
};

}  // namespace prowl
