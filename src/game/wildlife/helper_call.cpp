/*
 * Runs a helper button: Call checks the cooldown and references, hands over to the fire or
 * launcher branch and, if that goes through, starts the cooldown. Both branches spawn through
 * Place, which gives each copy its lifetime and records it in made_. Update runs two timers down
 * in game time, and Show redraws the button from them, so Call also ends in Show whenever it has
 * changed a timer.
 */
#include "game/wildlife/helper_call.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/ground_plane.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "packages/animal_ai/animal_world.hpp"

namespace prowl {

namespace {

// Passes p.y on as the height to look up from; for an object outside a scene the point comes back
// unchanged.
glm::vec3 OnGround(const GameObject& near, glm::vec3 p) {
    if (Scene* s = near.scene()) p.y = s->System<AnimalWorld>().GroundHeight(p.x, p.z, p.y);
    return p;
}

}  // namespace

void HelperCall::Start() { Show(); }

void HelperCall::Update() {
    if (cooldownLeft_ > 0.f) cooldownLeft_ = std::max(0.f, cooldownLeft_ - Time::deltaTime);
    if (noPreyLeft_ > 0.f) noPreyLeft_ = std::max(0.f, noPreyLeft_ - Time::deltaTime);
    Show();
}

void HelperCall::Show() {
    if (GameObject* i = icon.get()) {
        bool locked = lockBadge.get() != nullptr;
        if (i->activeSelf() == locked) i->SetActive(!locked);
    }
    if (Image* fill = cooldownFill.get()) {
        // The test on cooldown avoids a division by zero. With a 30 s cooldown and 7.5 s left the
        // fill is 0.25.
        fill->fillAmount = cooldown > 0.f ? cooldownLeft_ / cooldown : 0.f;
        fill->gameObject()->SetActive(cooldownLeft_ > 0.f);
    }
    if (Text* t = caption.get()) {
        if (ready()) {
            t->text = noPreyLeft_ > 0.f ? kNoPreyCaption : label;
        } else {
            std::ostringstream s;
            // Rounded up, so 0.2 s left still reads "1 s" and the caption never shows 0 while the
            // button is cooling down.
            s << int(std::ceil(cooldownLeft_)) << " s";
            t->text = s.str();
        }
    }
}

int HelperCall::activeHelpers() const {
    int n = 0;
    for (const Ref<GameObject>& g : made_)
        if (g) ++n;
    return n;
}

GameObject* HelperCall::Place(const glm::vec3& at, const glm::quat& rotation) {
    GameObject* copy = Instantiate(helperTemplate.get(), at, rotation);
    if (!copy) return nullptr;
    // Switched on explicitly, so a template kept inactive in the scene still gives an active copy.
    copy->SetActive(true);
    Destroy(copy, seconds);
    made_.emplace_back(copy);
    return copy;
}

bool HelperCall::Call() {
    GameObject* p = player.get();
    if (!ready() || !p || !helperTemplate) {
        if (!p || !helperTemplate) Log::Warning("wildlife", "HelperCall: no player or no helper to call");
        return false;
    }
    // Entries whose copy has been destroyed are dropped here; until then activeHelpers skips them.
    made_.erase(std::remove_if(made_.begin(), made_.end(), [](const Ref<GameObject>& g) { return !g; }), made_.end());
    if (kind == Kind::Fire) {
        if (CallFire(*p) == 0) {
            Log::Info("wildlife", "helper not called: no prey in reach for " + label);
            // cooldownLeft_ stays at 0 on this path, so the player can try again even while the
            // notice is showing.
            noPreyLeft_ = kNoPreySeconds;
            Show();
            return false;
        }
    } else {
        CallLauncher(*p);
    }
    noPreyLeft_ = 0.f;
    cooldownLeft_ = cooldown;
    Log::Info("wildlife", "helper called: " + label);
    Show();
    return true;
}

int HelperCall::CallFire(GameObject& p) {
    const glm::vec3 me = p.transform()->Position();
    std::vector<std::pair<float, AnimalAI*>> near;
    for (AnimalAI* ai : FindObjectsOfType<AnimalAI>()) {
        if (ai->dead() || ai->currentHealth <= 0 || ai->carried() || !ai->gameObject()->CompareTag("Respawn")) continue;
        float d = FlatDistance(ai->transform()->Position(), me);
        if (d <= reach) near.emplace_back(d, ai);
    }
    // Nearest first, so the cut-off at count keeps the closest: with count 2 and distances 9, 3
    // and 5, the fires go to 3 and 5.
    std::sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    int made = 0;
    for (const auto& [d, ai] : near) {
        if (made >= count) break;
        // glm's quat constructor takes w first, so this is the identity rotation.
        Place(OnGround(p, ai->transform()->Position()), glm::quat(1.f, 0.f, 0.f, 0.f));
        ++made;
    }
    return made;
}

void HelperCall::CallLauncher(GameObject& p) {
    Transform* t = p.transform();
    glm::vec3 fwd = t->Forward();
    fwd.y = 0.f;
    // A view straight up or down leaves no flat direction, and normalising a near-zero vector
    // would give NaNs, so +z stands in.
    fwd = glm::length(fwd) > 1e-4f ? glm::normalize(fwd) : glm::vec3(0.f, 0.f, 1.f);
    // A quarter turn in the ground plane: fwd (0, 0, 1) gives right (1, 0, 0), and the angle below
    // is then atan2(0, 1) = 0.
    const glm::vec3 right(fwd.z, 0.f, -fwd.x);
    const glm::quat facing = glm::angleAxis(std::atan2(fwd.x, fwd.z), glm::vec3(0.f, 1.f, 0.f));
    GameObject* tower = Place(OnGround(p, t->Position() + right * side), facing);
    if (!tower) return;
    // The zone covers the ground ahead of the player.
    if (Transform* zone = tower->transform()->Find("TargetZone"))
        zone->SetPosition(OnGround(p, t->Position() + fwd * reach) + glm::vec3(0.f, 1.f, 0.f));
}

}  // namespace prowl
