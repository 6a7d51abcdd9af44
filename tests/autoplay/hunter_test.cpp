// The bot's hunter on the combat arena: it must run down and kill a deer that flees
// and a hyena that fights back, only through keys and axes.
#include <gtest/gtest.h>

#include "app/autoplay/bot_hands.hpp"
#include "app/autoplay/hunter.hpp"
#include "combat/combat_fixture.hpp"
#include "engine/input.hpp"
#include "game/player/drink_water_bar.hpp"
#include "physics/box_collider.hpp"

namespace prowl::test {
namespace {

class HunterArena : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        Input::SetKeyboardAxes(false);
        std::vector<PreyConfig> prey = {
            PreyConfig{.name = "Deer", .species = "deer", .position = {0.f, 0.f, 14.f}, .health = 100,
                       .damageDelay = 0.2f, .pinned = false, .detection = 12.f},
            PreyConfig{.name = "Hyena", .species = "hyena", .position = {35.f, 0.f, -20.f}, .health = 120,
                       .damageDelay = 0.2f, .pinned = false, .detection = 14.f},
        };
        arena = std::make_unique<Arena>(3, prey, [this](Arena& a, Scene& s) {
            GameObject* ground = s.CreateObject("Ground");
            ground->layer = 8;
            ground->transform()->SetPosition({0.f, -0.5f, 0.f});
            ground->AddComponent<BoxCollider>()->size = {400.f, 1.f, 400.f};
            auto* body = a.player->GetComponent<Rigidbody>();
            body->isKinematic = false;
            body->useGravity = true;
            body->constraints = RigidbodyConstraints::FreezeRotation;
            GameObject* handle = s.CreateObject("Handle", a.controls->transform());
            handle->AddComponent<RectTransform>()->anchoredPosition = {200.f, 150.f};
            handle->AddComponent<Joystick>();
            thirst = s.CreateObject("ThirstBar")->AddComponent<DrinkWaterBAr>();
            thirst->Hunger_ThurstDecreasingFactor = 0.f;
        });
        hunter.Bind(arena->player, arena->fish, thirst);
    }
    void TearDown() override {
        hands.LetGo();
        Input::Reset();
    }

    // Frames until every animal is dead, or `limit`.
    int HuntAll(int limit) {
        int frames = 0;
        for (; frames < limit; ++frames) {
            if (std::all_of(arena->animals.begin(), arena->animals.end(), [](AnimalAI* a) { return a->dead(); }))
                break;
            hands.BeginFrame();
            hunter.Step(hands, kStep);
            arena->Steps(1);
        }
        return frames;
    }

    std::unique_ptr<Arena> arena;
    BotHands hands;
    Hunter hunter;
    DrinkWaterBAr* thirst = nullptr;
};

TEST_F(HunterArena, RunsDownAndKillsFleeingAndFightingPrey) {
    int frames = HuntAll(6000);
    EXPECT_LT(frames, 6000) << "deer " << arena->animals[0]->currentHealth << ", hyena "
                            << arena->animals[1]->currentHealth;
    EXPECT_TRUE(arena->animals[0]->dead());
    EXPECT_TRUE(arena->animals[1]->dead());
}

TEST_F(HunterArena, StopsToDrinkWhenThirstyThenHuntsOn) {
    thirst->totalThurst = Hunter::kDrinkBelow - 5.f;
    const glm::vec3 from = arena->player->transform()->Position();
    int frames = 0;
    bool drank = false;
    for (; frames < 1000 && thirst->totalThurst < Hunter::kDrinkUpTo; ++frames) {
        hands.BeginFrame();
        hunter.Step(hands, kStep);
        arena->Steps(1);
        drank |= thirst->isThirstyDown;
    }
    EXPECT_TRUE(drank);
    EXPECT_GE(thirst->totalThurst, Hunter::kDrinkUpTo);
    EXPECT_LT(glm::length(arena->player->transform()->Position() - from), 0.5f) << "stood still to drink";
    hands.BeginFrame();
    hunter.Step(hands, kStep);
    arena->Steps(1);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_FALSE(thirst->isThirstyDown);
    EXPECT_LT(HuntAll(6000), 6000) << "back to the hunt";
}

TEST_F(HunterArena, LetsGoOfEverythingWhenIdle) {
    for (int i = 0; i < 200; ++i) {
        hands.BeginFrame();
        hunter.Step(hands, kStep);
        arena->Steps(1);
    }
    hunter.Idle(hands);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.f);
    for (KeyCode k : {KeyCode::J, KeyCode::L, KeyCode::E, KeyCode::LeftShift}) EXPECT_FALSE(Input::GetKey(k));
}

}  // namespace
}  // namespace prowl::test
