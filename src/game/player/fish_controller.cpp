/*
 * Turns stick, keyboard and pad input into one movement step of the animal per physics step.
 * Update works the run switch once per frame, while FixedUpdate picks classic or camera steering,
 * lets StaminaStep spend or refill the bar and moves the transform. Key, pad and empty bar all go
 * through IsRunDown, which changes speed, sound flags and button tint together.
 * My_AnimationHandler writes temp_Speed back into speed, so a speed change lasts only if
 * temp_Speed carries it too.
 */
#include "game/player/fish_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/player/my_animation_handler.hpp"
#include "packages/joystick/joystick.hpp"
#include "render/camera.hpp"
#include "game/flow/key_bindings.hpp"

namespace prowl {

void FishController::Start() {
    temp_Speed = speed;
    if (Slider* bar = Stamina()) {
        bar->minValue = 0.f;
        bar->maxValue = kStaminaFull;
        bar->SetValue(kStaminaFull);
    }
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
    // The run key runs while it is held, as keyboard players expect; the controller's
    // shoulder works the run button's toggle. Both only while the button is there.
    const bool runnable = !runBtn || runBtn->activeInHierarchy();
    const KeyCode run = KeyBindings::Key(GameAction::Run);
    // Held, not pressed: a release and a press within one frame keep the run going.
    const bool held = Input::GetKey(run) || (run == KeyCode::LeftShift && Input::GetKey(KeyCode::RightShift));
    if (held && !runKeyHeld_) {
        // Set even when the run button is hidden, so a key already held when the button reappears
        // starts nothing until it is pressed again.
        runKeyHeld_ = true;
        if (runCheck != 1 && runnable) IsRunDown(1);
    } else if (!held && runKeyHeld_) {
        runKeyHeld_ = false;
        // An empty bar may already have ended the run. IsRunDown(1) toggles, so without this test
        // the release would start a new one.
        if (runCheck == 1) IsRunDown(1);
    }
    if (Input::GetKeyDown(KeyCode::PadLeftShoulder) && runnable) IsRunDown(1);
}

void FishController::FixedUpdate() {
    if (Joystick* j = joystick_.get()) j->FollowAxes();
    if (steering == SteeringMode::Camera) {
        CameraStep();
        return;
    }
    const float V = Input::GetAxis("Vertical");
    const float H = Input::GetAxis("Horizontal");
    const float dy = Joystick::pos_.y;
    if (dy < 0.f) {
        translation = V * walkBackSpeed;
        if (Slider* bar = Stamina()) bar->SetValue(bar->value() - Time::deltaTime * float(staminaDecreseRate));
        TurnAndMove(H);
        // Only the pose flag drops here; runCheck and the raised speed stay, so pushing forward
        // again resumes the run.
        My_AnimationHandler::isRunTrue = false;
    } else {
        StaminaStep(dy > kSprintThreshold);  // first: an empty bar ends the run at this step's speed
        translation = V * speed;
        TurnAndMove(H);
    }
    playerSpeed = translation;
}

void FishController::StaminaStep(bool sprintHeld) {
    Slider* bar = Stamina();
    // Without a bar the level reads as full, so the run never empties and nothing is refilled.
    const float S = bar ? bar->value() : kStaminaFull;
    const float full = bar ? bar->maxValue : kStaminaFull;
    auto SetS = [&](float v) { if (bar) bar->SetValue(v); };
    if (runCheck == 1 && S >= 0.f && sprintHeld) {
        // Set before the empty test because IsRunDown clears it when the run ends; in the other
        // order the running pose would outlive the run.
        My_AnimationHandler::isRunTrue = true;
        if (S == 0.f) IsRunDown(1);
        SetS(S - Time::deltaTime * float(staminaDecreseRate));
    } else if (runCheck == 1) {
        // Refill is a fixed amount per call, not scaled by time: at 50 steps a second this gives
        // 10 points a second, and the walking branch below 5.
        if (S < full) SetS(S + 0.2f);
    } else {
        My_AnimationHandler::isRunTrue = false;
        if (S < full) SetS(S + 0.1f);
    }
}

void FishController::TurnAndMove(float horizontal) {
    const float dt = Time::deltaTime;
    rotation = horizontal * rotationSpeed;
    // translation arrives as units per second and leaves as this step's distance: 5 over a 0.02 s
    // step becomes 0.1, which FixedUpdate then publishes as playerSpeed.
    translation *= dt;
    rotation *= dt;
    transform()->Translate({0.f, 0.f, translation}, Space::Self);
    transform()->Rotate({0.f, rotation, 0.f}, Space::Self);
}

SteeringMode FishController::StoredSteering() {
    if (steeringOverride) return *steeringOverride;
    const int v = keys::Get(keys::Steering);
    if (v == int(SteeringMode::Camera) || v == int(SteeringMode::Classic)) return SteeringMode(v);
    Log::Warning("settings", "stored steering " + std::to_string(v) + " is unknown; steering by the camera");
    return SteeringMode::Camera;
}

void FishController::StoreSteering(SteeringMode m) { keys::Set(keys::Steering, int(m)); }

float FishController::ViewYaw() {
    Transform* v = view.get();
    if (!v)
        if (Camera* c = Camera::main()) v = c->transform();
    glm::vec3 f = v ? v->Forward() : transform()->Forward();
    // A view pointing almost straight up or down has no usable ground direction, and atan2 would
    // turn its rounding noise into a heading.
    if (f.x * f.x + f.z * f.z < 1e-6f) f = transform()->Forward();
    return std::atan2(f.x, f.z);
}

void FishController::CameraStep() {
    const float H = Input::GetAxis("Horizontal");
    const float V = Input::GetAxis("Vertical");
    const float dt = Time::deltaTime;
    // Capped so that a full diagonal (1, 1), whose length is about 1.41, is no faster than
    // straight ahead.
    const float m = std::min(1.f, std::hypot(H, V));
    translation = rotation = 0.f;
    if (m < kDeadZone) {
        latched_ = false;
        StaminaStep(false);
        playerSpeed = 0.f;
        return;
    }
    const float input = std::atan2(H, V);
    // The remainder measures the short way round: from 170 to -170 degrees is 20, not 340, so the
    // view stays latched. Small changes do not move latchedInput_, so a slow drift adds up until
    // it passes the limit.
    if (!latched_ || std::abs(std::remainder(input - latchedInput_, glm::two_pi<float>())) >
                         glm::radians(kRelatchDegrees)) {
        latchedView_ = ViewYaw();
        latchedInput_ = input;
        latched_ = true;
    }
    const float heading = std::atan2(transform()->Forward().x, transform()->Forward().z);
    float off = std::remainder(latchedView_ + input - heading, glm::two_pi<float>());
    const float maxTurn = rotationSpeed > 0.f ? glm::radians(std::max(turnRate, rotationSpeed)) * dt : 0.f;
    // At 720 degrees per second and a 0.02 s step the limit is 14.4 degrees. A target 90 degrees
    // off leaves 75.6, so the animal already moves at about a quarter of its speed.
    const float turn = std::clamp(off, -maxTurn, maxTurn);
    off -= turn;
    // Facing away: turn on the spot first; nearly there: move while the turn finishes.
    const float along = std::abs(off) >= glm::half_pi<float>() ? 0.f : std::cos(off);

    StaminaStep(m * 100.f > kSprintThreshold);
    rotation = glm::degrees(turn);
    translation = m * speed * along * dt;
    // Turn first, unlike TurnAndMove: along was computed from the angle left after this turn.
    transform()->Rotate({0.f, rotation, 0.f}, Space::Self);
    transform()->Translate({0.f, 0.f, translation}, Space::Self);
    playerSpeed = translation;
}

void FishController::IsRunDown(int index) {
    // With index 1 this is a toggle: 0 becomes 1 and runs, 1 becomes 2 and falls to the branch
    // that resets it to 0.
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
    if (!warnedButton_) {
        warnedButton_ = true;
        Log::Warning("player", "FishController's run button has no image to tint");
    }
}

// Sets runCheck directly instead of toggling, so a call while walking cannot start a run.
void FishController::IsRunForOtherScript() {
    runCheck = 0;
    speed = startSpeed;
    My_AnimationHandler::isGrounded = true;
    Joystick::pos_.y = 0.f;
}

}  // namespace prowl
