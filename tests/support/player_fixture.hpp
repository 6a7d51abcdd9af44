#pragma once
// A player animal on a stick: FishController with its stamina bar and run button, the
// on-screen joystick, and (when asked) the animation handler with its model, buttons,
// panels and ambience objects. Process-wide player values are reset first (as the level
// builder resets them), as a fresh process would have them.
#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/time.hpp"
#include "game/player/fish_controller.hpp"
#include "game/player/my_animation_handler.hpp"
#include "game/player/player_trigger_handler.hpp"
#include "packages/joystick/joystick.hpp"
#include "render/animator.hpp"
#include "scenes/player_rig.hpp"
#include "support/harness.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {

// One physics step per frame.
inline constexpr float kStep = 0.02f;

class StickPlayer : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlayerStatics();
        world.Build([this](Scene& s) {
            auto make = [&s](const char* name, GameObject* parent = nullptr) {
                return s.CreateObject(name, parent ? parent->transform() : nullptr);
            };
            GameObject* ui = make("Controls");
            ui->AddComponent<Canvas>();
            stick = make("Handle", ui)->AddComponent<Joystick>();
            stickRect = stick->gameObject()->AddComponent<RectTransform>();
            stickRect->anchoredPosition = kRest;
            stick->gameObject()->AddComponent<Image>();
            stamina = make("Stamina", ui)->AddComponent<Slider>();
            stamina->maxValue = 1.f;  // FishController makes it 0..100
            runImage = make("RunBtn", ui)->AddComponent<Image>();
            // Away from the stick, so pointers on the stick reach it.
            stamina->gameObject()->AddComponent<RectTransform>()->anchoredPosition = {-400.f, 300.f};
            runImage->gameObject()->AddComponent<RectTransform>()->anchoredPosition = {500.f, -250.f};
            player = make("Player");
            player->tag = "Player";
            fish = player->AddComponent<FishController>();
            fish->playerStamina = stamina;
            fish->runBtn = runImage->gameObject();
            Configure(s);
        });
        world.Step(1, kStep);  // Start
    }
    // More of the scene, made inside the same build.
    virtual void Configure(Scene&) {}

    // The finger on the stick at (dx, dy) pixels from its start point.
    void Hold(float dx, float dy) {
        stick->OnPointerDown(Start() + glm::vec2(dx, dy));
        stick->OnDrag(Start() + glm::vec2(dx, dy));
    }
    void Let() { stick->OnPointerUp(Start()); }
    // The stick's start point, in canvas units.
    glm::vec2 Start() const { return glm::vec2(stick->m_StartPos); }
    // The handle's anchored position at rest: centre of a 1280x720 canvas + (200, 150).
    static constexpr glm::vec2 kRest{200.f, 150.f};
    void Steps(int n = 1) { world.Step(n, kStep); }

    TestWorld world;
    Joystick* stick = nullptr;
    RectTransform* stickRect = nullptr;
    Slider* stamina = nullptr;
    Image* runImage = nullptr;
    GameObject* player = nullptr;
    FishController* fish = nullptr;
};

}  // namespace prowl::test
