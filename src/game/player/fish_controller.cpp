/*
 * Turns stick input into movement and stamina changes on each physics step. Update handles just
 * the run toggle, which changes speed through IsRunDown; FixedUpdate then uses that speed and
 * publishes the distance moved as playerSpeed. The animation handler picks pose and sound from
 * playerSpeed and the shared flags. It also writes temp_Speed back into speed, so IsRunDown copies
 * its new speed there.
 */
#include "game/player/fish_controller.hpp"

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/player/my_animation_handler.hpp"
#include "packages/joystick/joystick.hpp"

namespace prowl {

void FishController::Start() {
    temp_Speed = speed;
    if (Slider* bar = Stamina()) {
        bar->minValue = 0.f;
        bar->maxValue = kStaminaFull;
        bar->SetValue(kStaminaFull);
    }
    // Taken before running can add runSpeed, so stopping returns to the plain walking speed.
    startSpeed = speed;
    isWalkSound = true;
    isRunSound = false;
    joystick_ = FindObjectOfType<Joystick>(true);
}

Slider* FishController::Stamina() {
    if (Slider* s = playerStamina.get()) return s;
    if (!warnedStamina_) {
        warnedStamina_ = true;
        Log::Warning("player", "FishController has no stamina bar; sprinting is not limited");
    }
    return nullptr;
}

void FishController::Update() {
    // Shift works the run button, and only while the button is there to be pressed.
    bool runKey = Input::GetKeyDown(KeyCode::LeftShift) || Input::GetKeyDown(KeyCode::RightShift) ||
                  Input::GetKeyDown(KeyCode::PadLeftShoulder);
    // With no run button assigned, the key works unconditionally.
    if (runKey && (!runBtn || runBtn->activeInHierarchy())) IsRunDown(1);
}

void FishController::FixedUpdate() {
    if (Joystick* j = joystick_.get()) j->FollowAxes();
    const float V = Input::GetAxis("Vertical");
    const float H = Input::GetAxis("Horizontal");
    const float dy = Joystick::pos_.y;
    const float dt = Time::deltaTime;
    Slider* bar = Stamina();
    // Without a bar the stamina reads as full and writes are dropped, so sprinting does not run
    // out and the recovery branches have nothing to do.
    auto S = [&] { return bar ? bar->value() : kStaminaFull; };
    auto SetS = [&](float v) { if (bar) bar->SetValue(v); };
    auto Max = [&] { return bar ? bar->maxValue : kStaminaFull; };

    // The handle's offset dy picks the branch, while the axis V sets the distance.
    if (dy < 0.f) {
        translation = V * walkBackSpeed;
        SetS(S() - dt * float(staminaDecreseRate));
        TurnAndMove(H);
        My_AnimationHandler::isRunTrue = false;
    } else if (runCheck == 1 && S() >= 0.f && dy > kSprintThreshold) {
        My_AnimationHandler::isRunTrue = true;
        // At zero stamina this call raises runCheck to 2, which switches running off and resets
        // speed. It stands before the translation line, so this step already moves at walking
        // speed.
        if (S() == 0.f) IsRunDown(1);
        translation = V * speed;
        SetS(S() - dt * float(staminaDecreseRate));
        TurnAndMove(H);
    } else if (runCheck == 1) {
        translation = V * speed;
        TurnAndMove(H);
        // Running with the handle at 20 pixels or less regains 0.2 per step, against 0.1 when
        // running is off.
        if (S() < Max()) SetS(S() + 0.2f);
    } else {
        My_AnimationHandler::isRunTrue = false;
        translation = V * speed;
        TurnAndMove(H);
        if (S() < Max()) SetS(S() + 0.1f);
    }
    playerSpeed = translation;
}

void FishController::TurnAndMove(float horizontal) {
    const float dt = Time::deltaTime;
    rotation = horizontal * rotationSpeed;
    // `translation` comes in as units per second and leaves as the distance of this step: 5 at
    // full stick with a step of 0.02 s becomes 0.1. FixedUpdate therefore copies it to playerSpeed
    // after this call.
    translation *= dt;
    rotation *= dt;
    transform()->Translate({0.f, 0.f, translation}, Space::Self);
    transform()->Rotate({0.f, rotation, 0.f}, Space::Self);
}

void FishController::IsRunDown(int index) {
    // Passing 1 works as a toggle: 0 becomes 1 and starts running, 1 becomes 2 and falls to the
    // branch that resets it to 0. With the defaults, speed goes from 5 to 10 and back to 5.
    runCheck += index;
    if (runCheck == 1) {
        My_AnimationHandler::isRunTrue = true;
        speed += runSpeed;
        isRunSound = true;
        isWalkSound = false;
        ChangeRun_Btn_Clicked_Color();
    } else {
        runCheck = 0;
        speed = startSpeed;
        My_AnimationHandler::isRunTrue = false;
        isRunSound = false;
        isWalkSound = true;
        ChangeRun_Btn_Released_Color();
    }
    temp_Speed = speed;
}

void FishController::ChangeRun_Btn_Clicked_Color() { TintRunButton({0.f, 1.f, 0.f, 1.f}); }
void FishController::ChangeRun_Btn_Released_Color() { TintRunButton({1.f, 1.f, 1.f, 1.f}); }

void FishController::TintRunButton(const Color& c) {
    Image* img = runBtn ? runBtn->GetComponent<Image>() : nullptr;
    if (img) {
        img->color = c;
        return;
    }
    // The tint is asked for on each toggle, so the flag limits the message to one.
    if (!warnedButton_) {
        warnedButton_ = true;
        Log::Warning("player", "FishController's run button has no image to tint");
    }
}

void FishController::IsRunForOtherScript() {
    runCheck = 0;
    speed = startSpeed;
    My_AnimationHandler::isGrounded = true;
    Joystick::pos_.y = 0.f;
}

}  // namespace prowl
