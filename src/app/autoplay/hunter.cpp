#include "app/autoplay/hunter.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

#include "app/autoplay/bearing.hpp"
#include "app/autoplay/bot_hands.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "game/flow/key_bindings.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/player_health.hpp"
#include "packages/animal_ai/animal_ai.hpp"
#include "ui/slider.hpp"

namespace prowl {

namespace {

// The key the player chose for `a`: the bot presses what a person would.
KeyCode Bound(GameAction a) { return KeyBindings::Key(a); }
// Reaction keys for stimuli that are not an animal (animal keys are their addresses,
// which are never this small).
constexpr std::uintptr_t kThirstyKey = 1;
constexpr std::uintptr_t kBiteKey = 2;
constexpr std::uintptr_t kStrikeKey = 3;
constexpr std::uintptr_t kNothingKey = 4;

constexpr float kTunedTurnRate = 100.f;  // degrees per second at full stick that the steering was tuned for
constexpr float kTurnOn = 0.4f;    // key steering: a turn key goes down beyond this share of a full turn
constexpr float kTurnOff = 0.12f;  // and comes up below this one
constexpr float kMinKeyHold = 0.1f;  // seconds: a person's shortest key press
}  // namespace

Hunter::Hunter(BotSkill skill, unsigned seed) { SetSkill(skill, seed); }

void Hunter::SetSkill(BotSkill skill, unsigned seed) {
    skill_ = skill;
    traits_ = TraitsOf(skill);
    react_.SetDelay(traits_.reactionSeconds);
    rng_.seed(seed);
}

void Hunter::Bind(GameObject* player, FishController* fish, DrinkWaterBAr* thirst, PlayerHealth* health) {
    player_ = player;
    fish_ = fish;
    // It steers as it was written to: classic steering (sideways turns, forward walks on)
    // at the turning rate its aim and its key presses were tuned for.
    if (fish) {
        fish->steering = SteeringMode::Classic;
        fish->rotationSpeed = kTunedTurnRate;
    }
    thirst_ = thirst;
    health_ = health;
    eyes_.Bind(player, traits_.screenOnly);
    react_.Forget();
    noticed_.clear();
    left_.clear();
    chased_ = nullptr;
    chaseNearest_ = chaseTimer_ = clock_ = 0.f;
    target_ = pending_ = nullptr;
    mode_ = Mode::Hunt;
    pendingTimer_ = chooseTimer_ = modeTimer_ = shiftCooldown_ = attackCooldown_ = stuckTimer_ = 0.f;
    hurtTimer_ = aimError_ = turnHeld_ = searchTimer_ = searchTurn_ = 0.f;
    turnKey_ = 0;
    hurtPending_ = -1.f;
    wantsHelpers_ = false;
    lastHealth_ = health ? health->currentHealth : 0.f;
    if (player) stuckFrom_ = player->transform()->Position();
}

GameObject* Hunter::target() const {
    AnimalAI* ai = target_.get();
    return ai ? ai->gameObject() : nullptr;
}

void Hunter::Idle(BotHands& hands) {
    hands.LetGo();
    turnKey_ = 0;
    stuckTimer_ = 0.f;
    wantsHelpers_ = false;
    if (GameObject* p = player_.get()) stuckFrom_ = p->transform()->Position();
    if (mode_ == Mode::Drink) mode_ = Mode::Hunt;
}

glm::vec3 Hunter::WhereIs(const AnimalAI& ai) const {
    const Sighting* s = eyes_.Find(&ai);
    return s && !s->visible() ? s->position : ai.transform()->Position();
}

bool Hunter::Threat(const AnimalAI& ai, float distance) const {
    if (ai.aggression < 3) return false;
    if (!traits_.screenOnly) {
        // A predator on the player's trail bites while the player chases anything else.
        const bool hunting = ai.huntMode && ai.huntTarget.get() == player_.get();
        return hunting || distance < kThreatRange;
    }
    // What a player sees: a predator close by, or the one near it while it is being bitten.
    const Sighting* s = eyes_.Find(&ai);
    if (!s || !s->visible()) return false;
    return distance < kSeenThreatRange || (hurtTimer_ > 0.f && distance < kStrikeRange * 2.f);
}

AnimalAI* Hunter::Choose(float dt) {
    GameObject* p = player_.get();
    AnimalAI* current = target_.get();
    if (current && !eyes_.Find(current)) current = nullptr;
    target_ = current;

    // Something chosen a moment ago becomes the target once the bot has reacted to it.
    if (AnimalAI* next = pending_.get(); next && eyes_.Find(next)) {
        if ((pendingTimer_ -= dt) <= 0.f) {
            target_ = current = next;
            pending_ = nullptr;
        }
    } else {
        pending_ = nullptr;
    }
    if (current && chooseTimer_ > 0.f) return current;
    chooseTimer_ = 1.5f;

    const glm::vec3 at = p->transform()->Position();
    AnimalAI* best = nullptr;
    AnimalAI* threat = nullptr;
    float bestD = std::numeric_limits<float>::max();
    float threatD = bestD;
    std::erase_if(left_, [this](const auto& l) { return l.second <= clock_; });
    bool others = false;  // prey not given up on
    for (const Sighting& s : eyes_.known())
        others |= BotEyes::Alive(s.animal.get()) && noticed_.count(s.animal.get()) && !left_.count(s.animal.get());
    for (const Sighting& s : eyes_.known()) {
        AnimalAI* ai = s.animal.get();
        if (!BotEyes::Alive(ai) || !noticed_.count(ai)) continue;
        float d = FlatDistance(at, WhereIs(*ai));
        if (others && left_.count(ai) && !Threat(*ai, d)) continue;
        if (d < bestD) {
            bestD = d;
            best = ai;
        }
        if (Threat(*ai, d) && d < threatD) {
            threatD = d;
            threat = ai;
        }
    }
    if (threat) best = threat;
    // Stay on the prey being chased unless another is much nearer.
    else if (current && best && FlatDistance(at, WhereIs(*current)) < bestD * 1.5f) best = current;
    if (best == current) return current;
    // The first target was noticed already; a change of mind takes a reaction.
    if (!current || traits_.reactionSeconds <= 0.f) {
        target_ = best;
        pending_ = nullptr;
        return best;
    }
    if (best && pending_.get() != best) {
        pending_ = best;
        pendingTimer_ = traits_.reactionSeconds;
    }
    return current;
}

void Hunter::Step(BotHands& hands, float dt) {
    GameObject* p = player_.get();
    if (!p) {
        hands.LetGo();
        return;
    }
    clock_ += dt;
    react_.Advance(dt);
    eyes_.Look(dt);
    for (const Sighting& s : eyes_.known())
        if (react_.Noticed(s.animal.get(), s.visible())) noticed_.insert(s.animal.get());
    std::erase_if(noticed_, [this](const AnimalAI* ai) { return !eyes_.Find(ai); });
    shiftCooldown_ -= dt;
    attackCooldown_ -= dt;
    chooseTimer_ -= dt;
    hurtTimer_ -= dt;
    DriftAim(dt);
    // A health loss is felt after the reaction delay.
    if (const PlayerHealth* h = health_.get()) {
        if (h->currentHealth < lastHealth_ - 0.01f && hurtPending_ < 0.f) hurtPending_ = traits_.reactionSeconds;
        lastHealth_ = h->currentHealth;
    }
    if (hurtPending_ >= 0.f && (hurtPending_ -= dt) < 0.f) hurtTimer_ = kHurtMemory;

    DrinkWaterBAr* thirst = thirst_.get();
    if (mode_ == Mode::Drink) {
        wantsHelpers_ = false;
        Move(hands, 0.f, 0.f, dt);
        hands.Hold(Bound(GameAction::Drink), true);
        // A predator biting ends the drink: it is fought first.
        const bool bitten = hurtTimer_ > 0.f && thirst && thirst->totalThurst > 10.f;
        if (!thirst || thirst->totalThurst >= traits_.drinkUpTo || thirst->isOver || bitten) {
            hands.Hold(Bound(GameAction::Drink), false);
            mode_ = Mode::Hunt;
            chooseTimer_ = 0.f;
        }
        stuckTimer_ = 0.f;
        stuckFrom_ = p->transform()->Position();
        if (mode_ == Mode::Drink) return;
    }

    AnimalAI* prey = Choose(dt);
    const float preyDistance =
        prey ? FlatDistance(p->transform()->Position(), WhereIs(*prey)) : std::numeric_limits<float>::max();
    const bool threatened = prey && Threat(*prey, preyDistance);
    wantsHelpers_ = traits_.callsHelpersEarly ? prey && preyDistance < kHelpRange : hurtTimer_ > 0.f;

    // Thirsty: finish a kill that is within reach first, then stand and drink; a
    // predator at the player's throat is fought before drinking.
    const bool thirsty = thirst && react_.Noticed(kThirstyKey, thirst->totalThurst < traits_.drinkBelow);
    const bool mustFight = threatened && hurtTimer_ > 0.f && thirst && thirst->totalThurst > 10.f;
    if (thirsty && preyDistance > kStrikeRange && !mustFight) {
        mode_ = Mode::Drink;
        Run(hands, false);
        Move(hands, 0.f, 0.f, dt);
        hands.Hold(Bound(GameAction::Drink), true);
        return;
    }

    if (mode_ == Mode::Unstick) {
        Move(hands, unstickTurn_, modeTimer_ > 0.5f ? -1.f : 0.6f, dt);
        if ((modeTimer_ -= dt) <= 0.f) mode_ = Mode::Hunt;
        stuckTimer_ = 0.f;
        stuckFrom_ = p->transform()->Position();
        return;
    }

    // Nothing to hunt is something new too: a moment of standing before searching.
    if (!react_.Noticed(kNothingKey, !prey)) {
        if (prey) Hunt(hands, *prey, dt);
        else Move(hands, 0.f, 0.f, dt);
        return;
    }
    Search(hands, dt);
}

void Hunter::Hunt(BotHands& hands, AnimalAI& prey, float dt) {
    Transform& self = *player_->transform();
    const Sighting* seen = eyes_.Find(&prey);
    const bool visible = !seen || seen->visible();
    const glm::vec3 at = WhereIs(prey);
    const float d = FlatDistance(self.Position(), at);
    // Reached where it was last seen and it is not there: look elsewhere.
    if (!visible && d < 3.f) {
        eyes_.Forget(&prey);
        noticed_.erase(&prey);
        target_ = nullptr;
        chooseTimer_ = 0.f;
        Search(hands, dt);
        return;
    }
    // A chase that neither gets nearer nor hurts the prey is given up for a while (the
    // prey may be out of reach).
    if (chased_ != &prey || d < chaseNearest_ - 1.f || prey.currentHealth < chaseHealth_) {
        chased_ = &prey;
        chaseNearest_ = d;
        chaseHealth_ = prey.currentHealth;
        chaseTimer_ = 0.f;
    } else if ((chaseTimer_ += dt) > kNoCloserSeconds) {
        left_[&prey] = clock_ + kLeaveSeconds;
        chased_ = nullptr;
        target_ = pending_ = nullptr;
        chooseTimer_ = 0.f;
    }
    const float b = Bearing(self, at);
    const float ab = std::abs(b);
    const float aim = b + aimError_ * std::min(1.f, d / 6.f);  // a near target is easier to face

    float h = std::clamp(aim / 25.f, -1.f, 1.f);
    float v = ab < 50.f ? 1.f : ab < 110.f ? 0.4f : 0.2f;
    if (d < 3.5f && ab > 30.f) v = 0.f;  // turn on the spot rather than circle the prey

    // A fleeing prey outruns a walk: keep running until it is in reach.
    const bool fleeing = visible && prey.currentSpeed() > kFleeingSpeed;
    Run(hands, ab < 40.f && (d > kRunBeyond || (fleeing && d > kBiteRange)));

    const bool biteNow = react_.Noticed(kBiteKey, visible && d < kBiteRange + 0.4f && ab < 40.f);
    const bool strikeNow = react_.Noticed(kStrikeKey, visible && d < kStrikeRange && ab < 12.f);
    if (attackCooldown_ <= 0.f) {
        if (biteNow) {
            // Held through the standing attack: letting go ends the bite at once.
            hands.Press(Bound(GameAction::Bite), 33);
            attackCooldown_ = 0.65f;
        } else if (strikeNow) {
            hands.Press(Bound(GameAction::Pounce), 12);
            attackCooldown_ = 1.2f;
        }
    }

    // Pressed against the prey is not stuck.
    if (Stuck(dt, d > kStrikeRange ? v : 0.f)) {
        mode_ = Mode::Unstick;
        modeTimer_ = 1.1f;
        unstickTurn_ = b > 0.f ? -1.f : 1.f;
    }
    Move(hands, h, v, dt);
}

void Hunter::Search(BotHands& hands, float dt) {
    if (!traits_.screenOnly) {
        // Knows every animal: nothing known means nothing left to find.
        Run(hands, false);
        Move(hands, 0.3f, 0.6f, dt);
        return;
    }
    // Walks on and now and then turns for a new look around, as a player does.
    if ((searchTimer_ -= dt) <= 0.f) {
        std::uniform_real_distribution<float> u(0.f, 1.f);
        const bool turn = searchTurn_ == 0.f;
        searchTurn_ = turn ? (u(rng_) < 0.5f ? -1.f : 1.f) : 0.f;
        searchTimer_ = turn ? 0.6f + u(rng_) * 1.2f : 3.f + u(rng_) * 4.f;
    }
    Run(hands, true);
    if (Stuck(dt, 1.f)) {
        mode_ = Mode::Unstick;
        modeTimer_ = 1.1f;
        unstickTurn_ = searchTurn_ >= 0.f ? -1.f : 1.f;
    }
    Move(hands, searchTurn_, 1.f, dt);
}

void Hunter::Run(BotHands& hands, bool wanted) {
    FishController* fish = fish_.get();
    if (!fish) return;
    const bool running = fish->runCheck == 1;
    const Slider* bar = fish->playerStamina.get();
    const float stamina = bar ? bar->value() : FishController::kStaminaFull;
    // Only start a run with stamina to spare; an empty bar stops it anyway.
    if (wanted && !running && stamina < 40.f) wanted = false;
    if (shiftCooldown_ > 0.f) return;
    // The run key runs while held; a run the empty bar stopped needs the key let go first.
    const KeyCode key = Bound(GameAction::Run);
    const bool down = hands.IsDown(key);
    if (wanted == down && (running || !down)) return;
    hands.Hold(key, wanted && !down);
    shiftCooldown_ = 0.4f;
}

void Hunter::DriftAim(float dt) {
    if (traits_.aimNoiseDegrees <= 0.f) return;
    // A drifting error (Ornstein-Uhlenbeck): wanders around 0 with the set spread.
    std::normal_distribution<float> n(0.f, 1.f);
    const float tau = std::max(traits_.aimDriftSeconds, 0.05f);
    aimError_ += -aimError_ / tau * dt + traits_.aimNoiseDegrees * std::sqrt(2.f * dt / tau) * n(rng_);
}

void Hunter::Move(BotHands& hands, float horizontal, float vertical, float dt) {
    if (!traits_.keySteering) {
        hands.Steer(horizontal, vertical);
        return;
    }
    hands.Steer(0.f, 0.f);
    turnHeld_ += dt;
    int want = turnKey_;
    if (std::abs(horizontal) >= kTurnOn) want = horizontal > 0.f ? 1 : -1;
    else if (std::abs(horizontal) < kTurnOff) want = 0;
    else if (turnKey_ != 0 && (horizontal > 0.f) != (turnKey_ > 0)) want = 0;
    if (want != turnKey_ && turnHeld_ >= kMinKeyHold) {
        turnKey_ = want;
        turnHeld_ = 0.f;
    }
    hands.Hold(Bound(GameAction::Right), turnKey_ > 0);
    hands.Hold(Bound(GameAction::Left), turnKey_ < 0);
    hands.Hold(Bound(GameAction::Forward), vertical > 0.3f);
    hands.Hold(Bound(GameAction::Back), vertical < -0.3f);
}

bool Hunter::Stuck(float dt, float forward) {
    const glm::vec3 now = player_->transform()->Position();
    if ((stuckTimer_ += dt) < 1.5f) return false;
    const float moved = FlatDistance(stuckFrom_, now);
    stuckTimer_ = 0.f;
    stuckFrom_ = now;
    return forward > 0.5f && moved < 0.6f;
}

}  // namespace prowl
