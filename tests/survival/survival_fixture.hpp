#pragma once
// A level with a player animal in it: the referee, the in-level menu and the level
// handler of the level-flow tests, the player's movement, animation handler (with a
// model that has an animator), health and its "HealthBar", and the thirst bar with
// its label and warning animation. The level runs (time scale 1) once built.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/player/drink_water_bar.hpp"
#include "game/player/player_health.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "render/animator.hpp"
#include "support/harness.hpp"
#include "support/level_fixture.hpp"
#include "support/player_fixture.hpp"

namespace prowl::test {

// Counts the messages its object is sent.
class MessageRecorder : public Component {
public:
    std::vector<std::string> messages;
    bool OnMessage(std::string_view message, const MessageValue&) override {
        messages.emplace_back(message);
        return false;
    }
    int Count(std::string_view m) const {
        int n = 0;
        for (auto& s : messages) n += s == m;
        return n;
    }
};

struct SurvivalOptions {
    bool hitDelay = true;
    bool thirst = false;        // add the thirst bar
    float thirstFactor = 1.f;   // points per tick
};

class SurvivalLevel {
public:
    explicit SurvivalLevel(TestWorld& w, const SurvivalOptions& o = {}) {
        ResetPlayerStatics();
        l = BuildLevel(w);
        damageTemplate = w.Make("DamageText");
        damageTemplate->transform()->localPosition = {0.f, -50.f, 0.f};
        w.Add<Text>("Label", damageTemplate);
        handler = w.Add<LevelHandler_>("LevelHandler");
        handler->demageTxt = damageTemplate;

        healthBar = w.Add<Slider>(PlayerHealth::kHealthBarName);
        if (o.thirst) {
            thirstBar = w.Add<Slider>("ThirstBar");
            w.Make("Fill", thirstBar->gameObject());
            GameObject* warn = w.Make("Warning", thirstBar->gameObject());
            warning = w.Add<Animator>("Icon", warn);
            warning->SetEnabled(false);
            label = w.Add<Text>("ThirstLabel");
        }

        player = w.Make("Player");
        player->tag = "Player";
        model = w.Add<Animator>("Model", player);
        deathControls = w.Make("DeathControls");
        triggers = player->AddComponent<PlayerTriggerHandler>();
        triggers->disableControlls = deathControls;
        fish = player->AddComponent<FishController>();
        player->AddComponent<My_AnimationHandler>();
        player->AddComponent<AudioSource>();
        health = player->AddComponent<PlayerHealth>();
        health->useHitDelay = o.hitDelay;
        if (o.thirst) {
            thirst = w.Add<DrinkWaterBAr>("Thirst");
            thirst->Hunger_Thurst = thirstBar;
            thirst->counttext = label;
            thirst->Hunger_ThurstDecreasingFactor = o.thirstFactor;
        }
        Time::timeScale = 1.f;
        w.Step(1, 0.02f);  // Start of the new components
        startTime = Time::time;
    }

    void Hit(float amount) { player->SendMessage("DamagePlayer", amount); }
    // The numbers shown by the damage texts now in the scene.
    std::vector<std::string> Numbers() const {
        std::vector<std::string> out;
        for (GameObject* g : AllLoadedObjects())
            if (g->name == damageTemplate->name + "(Clone)")
                out.push_back(g->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text);
        return out;
    }
    // Seconds of game time since the player's components started.
    double Since() const { return Time::time - startTime; }

    Level l;
    GameObject* damageTemplate = nullptr;
    LevelHandler_* handler = nullptr;
    Slider* healthBar = nullptr;
    Slider* thirstBar = nullptr;
    Animator* warning = nullptr;
    Text* label = nullptr;
    GameObject* player = nullptr;
    Animator* model = nullptr;
    GameObject* deathControls = nullptr;  // hidden by the trigger handler's death hook
    PlayerTriggerHandler* triggers = nullptr;
    FishController* fish = nullptr;
    PlayerHealth* health = nullptr;
    DrinkWaterBAr* thirst = nullptr;
    double startTime = 0.0;
};

}  // namespace prowl::test
