#include "app/autoplay/hunter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "app/autoplay/bot_hands.hpp"
#include "app/autoplay/screen_reader.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "ui/slider.hpp"

namespace prowl {

namespace {
float Flat(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(b.x - a.x, b.z - a.z)); }

// Degrees to turn (positive: to the right, which a positive "Horizontal" does) to face `to`.
float Bearing(const Transform& self, const glm::vec3& to) {
    glm::vec3 f = self.Forward();
    glm::vec3 d = to - self.Position();
    float a = std::atan2(d.x, d.z) - std::atan2(f.x, f.z);
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return glm::degrees(a);
}
}  // namespace

void Hunter::Bind(GameObject* player, FishController* fish, DrinkWaterBAr* thirst) {
    player_ = player;
    fish_ = fish;
    thirst_ = thirst;
    prey_.clear();
    target_ = nullptr;
    mode_ = Mode::Hunt;
    refreshTimer_ = chooseTimer_ = modeTimer_ = shiftCooldown_ = attackCooldown_ = stuckTimer_ = 0.f;
    if (player) stuckFrom_ = player->transform()->Position();
}

void Hunter::Idle(BotHands& hands) {
    hands.LetGo();
    stuckTimer_ = 0.f;
    if (GameObject* p = player_.get()) stuckFrom_ = p->transform()->Position();
    if (mode_ == Mode::Drink) mode_ = Mode::Hunt;
}

bool Hunter::Alive(const AnimalAI* ai) const {
    return ai && ai->gameObject()->activeInHierarchy() && ai->gameObject()->CompareTag("Respawn") && !ai->dead() &&
           ai->currentHealth > 0;
}

void Hunter::RefreshPrey() {
    prey_.clear();
    for (GameObject* g : GameObject::FindGameObjectsWithTag("Respawn"))
        if (auto* ai = g->GetComponent<AnimalAI>(); Alive(ai)) prey_.emplace_back(ai);
}

AnimalAI* Hunter::Choose() {
    GameObject* p = player_.get();
    AnimalAI* current = target_ ? target_->GetComponent<AnimalAI>() : nullptr;
    if (!Alive(current)) current = nullptr;
    if (current && chooseTimer_ > 0.f) return current;
    chooseTimer_ = 1.5f;

    const glm::vec3 at = p->transform()->Position();
    AnimalAI* best = nullptr;
    AnimalAI* threat = nullptr;
    float bestD = std::numeric_limits<float>::max();
    float threatD = bestD;
    for (const Ref<AnimalAI>& r : prey_) {
        AnimalAI* ai = r.get();
        if (!Alive(ai)) continue;
        float d = Flat(at, ai->transform()->Position());
        if (d < bestD) {
            bestD = d;
            best = ai;
        }
        // A predator on the player's trail bites while the player chases anything else.
        const bool hunting = ai->huntMode && ai->huntTarget.get() == p;
        if (ai->aggression >= 3 && (hunting || d < kThreatRange) && d < threatD) {
            threatD = d;
            threat = ai;
        }
    }
    if (threat) best = threat;
    // Stay on the prey being chased unless another is much nearer.
    else if (current && best && Flat(at, current->transform()->Position()) < bestD * 1.5f) best = current;
    target_ = best ? best->gameObject() : nullptr;
    return best;
}

void Hunter::Step(BotHands& hands, float dt) {
    GameObject* p = player_.get();
    if (!p) {
        hands.LetGo();
        return;
    }
    shiftCooldown_ -= dt;
    attackCooldown_ -= dt;
    chooseTimer_ -= dt;
    if ((refreshTimer_ -= dt) <= 0.f) {
        RefreshPrey();
        refreshTimer_ = 0.5f;
    }

    DrinkWaterBAr* thirst = thirst_.get();
    if (mode_ == Mode::Drink) {
        hands.Steer(0.f, 0.f);
        hands.Hold(KeyCode::E, true);
        if (!thirst || thirst->totalThurst >= kDrinkUpTo || thirst->isOver) {
            hands.Hold(KeyCode::E, false);
            mode_ = Mode::Hunt;
        }
        stuckTimer_ = 0.f;
        stuckFrom_ = p->transform()->Position();
        return;
    }

    AnimalAI* prey = Choose();
    const float preyDistance =
        prey ? Flat(p->transform()->Position(), prey->transform()->Position()) : std::numeric_limits<float>::max();
    // Thirsty: finish a kill that is within reach first, then stand and drink.
    if (thirst && thirst->totalThurst < kDrinkBelow && preyDistance > kStrikeRange) {
        mode_ = Mode::Drink;
        Run(hands, false);
        hands.Steer(0.f, 0.f);
        hands.Hold(KeyCode::E, true);
        return;
    }

    if (mode_ == Mode::Unstick) {
        hands.Steer(unstickTurn_, modeTimer_ > 0.5f ? -1.f : 0.6f);
        if ((modeTimer_ -= dt) <= 0.f) mode_ = Mode::Hunt;
        stuckTimer_ = 0.f;
        stuckFrom_ = p->transform()->Position();
        return;
    }

    if (!prey) {
        Wander(hands);
        return;
    }
    Hunt(hands, *prey, dt);
}

void Hunter::Hunt(BotHands& hands, AnimalAI& prey, float dt) {
    Transform& self = *player_->transform();
    const glm::vec3 at = prey.transform()->Position();
    const float d = Flat(self.Position(), at);
    const float b = Bearing(self, at);
    const float ab = std::abs(b);

    float h = std::clamp(b / 25.f, -1.f, 1.f);
    float v = ab < 50.f ? 1.f : ab < 110.f ? 0.4f : 0.2f;
    if (d < 3.5f && ab > 30.f) v = 0.f;  // turn on the spot rather than circle the prey

    Run(hands, d > kRunBeyond && ab < 40.f);

    if (attackCooldown_ <= 0.f) {
        if (d < kBiteRange + 0.4f && ab < 40.f) {
            // Held through the standing attack: letting go ends the bite at once.
            hands.Press(KeyCode::J, 33);
            attackCooldown_ = 0.65f;
        } else if (d < kStrikeRange && ab < 12.f) {
            hands.Press(KeyCode::L, 12);
            attackCooldown_ = 1.2f;
        }
    }

    // Pressed against the prey is not stuck.
    if (Stuck(dt, d > kStrikeRange ? v : 0.f)) {
        mode_ = Mode::Unstick;
        modeTimer_ = 1.1f;
        unstickTurn_ = b > 0.f ? -1.f : 1.f;
    }
    hands.Steer(h, v);
}

void Hunter::Wander(BotHands& hands) {
    Run(hands, false);
    hands.Steer(0.3f, 0.6f);
}

void Hunter::Run(BotHands& hands, bool wanted) {
    FishController* fish = fish_.get();
    if (!fish) return;
    const bool running = fish->runCheck == 1;
    const Slider* bar = fish->playerStamina.get();
    const float stamina = bar ? bar->value() : FishController::kStaminaFull;
    // Only start a run with stamina to spare; an empty bar stops it anyway.
    if (wanted && !running && stamina < 40.f) wanted = false;
    if (running == wanted || shiftCooldown_ > 0.f) return;
    hands.Press(KeyCode::LeftShift, 2);
    shiftCooldown_ = 0.4f;
}

bool Hunter::Stuck(float dt, float forward) {
    const glm::vec3 now = player_->transform()->Position();
    if ((stuckTimer_ += dt) < 1.5f) return false;
    const float moved = Flat(stuckFrom_, now);
    stuckTimer_ = 0.f;
    stuckFrom_ = now;
    return forward > 0.5f && moved < 0.6f;
}

}  // namespace prowl
