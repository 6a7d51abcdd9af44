#pragma once
// HelperCall: a helper the player calls with a fire button. A call makes copies of
// `helperTemplate` near the player for `seconds` of game time, then the button cools
// down for `cooldown` seconds; the cooldown shows as a fill over the button and as the
// seconds left in its caption. The fire helper sets a fire trigger under each of the
// `count` nearest living wild animals within `reach` of the player (ahead of the player
// when none is there); the launcher helper puts its tower beside the player with its
// target zone `reach` metres ahead.
#include <string>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class HelperCall : public Behaviour {
public:
    enum class Kind { Fire, Launcher };

    Kind kind = Kind::Fire;
    Ref<GameObject> player;          // the called helpers appear around it
    Ref<GameObject> helperTemplate;  // copied on each call; the copies are removed after `seconds`
    float seconds = 6.f;             // game seconds a call lasts
    float cooldown = 30.f;           // game seconds from a call until the next one
    float reach = 12.f;              // metres: fire, the search around the player; launcher, the zone ahead
    int count = 2;                   // fire: at most this many animals set alight per call
    float side = 3.5f;               // launcher: metres to the player's right the tower stands
    Ref<Image> cooldownFill;         // its fillAmount is the share of the cooldown left
    Ref<Text> caption;               // `label` when ready, else the seconds left
    Ref<GameObject> icon;            // hidden while `lockBadge` exists, so the lock reads as locked
    Ref<GameObject> lockBadge;       // the button's lock overlay; gone once the button opens
    std::string label = "FIRE";

    // Calls the helper; false (nothing made) while cooling down, without a player or
    // template, or for the fire with no wild animal in reach (the button then says so and
    // stays ready: a fire at the player's feet would only waste the cooldown).
    bool Call();
    static constexpr float kNoPreySeconds = 1.5f;  // game seconds the "none near" caption shows
    static constexpr const char* kNoPreyCaption = "NO PREY NEAR";
    bool ready() const { return cooldownLeft_ <= 0.f; }
    float cooldownLeft() const { return cooldownLeft_; }
    // Copies of the last call that are still in the scene.
    int activeHelpers() const;

    void Start() override;
    void Update() override;

private:
    GameObject* Place(const glm::vec3& at, const glm::quat& rotation);
    // How many fires were lit.
    int CallFire(GameObject& p);
    void CallLauncher(GameObject& p);
    void Show();

    float cooldownLeft_ = 0.f;
    float noPreyLeft_ = 0.f;
    std::vector<Ref<GameObject>> made_;
};

}  // namespace prowl
