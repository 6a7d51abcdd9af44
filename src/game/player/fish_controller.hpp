#pragma once
// FishController: moves the player animal from the stick, once per physics step, and
// keeps the stamina bar that sprinting drains. Publishes the step's distance and the
// walking and running sound flags for the animation handler.
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Joystick;

class FishController : public Behaviour {
public:
    float speed = 5.f;           // units per second at full forward stick; includes runSpeed while running
    float runSpeed = 5.f;        // added to speed while running
    float walkBackSpeed = 1.f;   // units per second at full backward stick
    float rotationSpeed = 100.f; // degrees per second at full sideways stick
    Ref<Slider> playerStamina;   // the stamina bar, 0..100
    int staminaDecreseRate = 5;  // stamina points per second while sprinting or walking back
    float translation = 0.f;     // forward distance of the last physics step (negative: backward)
    float rotation = 0.f;        // turn of the last physics step, degrees
    int runCheck = 0;            // 1 while running is switched on
    Ref<GameObject> runBtn;      // its Image is tinted green while running

    // Process-wide, shared with the other player components.
    static inline float startSpeed = 0.f;  // walking speed that speed returns to when running stops
    static inline float temp_Speed = 0.f;  // speed the animation handler restores every locomotion frame
    static inline float playerSpeed = 0.f; // translation of the last physics step (units per step)
    static inline bool isWalkSound = false;
    static inline bool isRunSound = false;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The run button's action: adds index to runCheck; 1 runs, anything else stops running.
    void IsRunDown(int index);
    void ChangeRun_Btn_Clicked_Color();
    void ChangeRun_Btn_Released_Color();
    // Stops running without the tint or the sound flags; grounds the animal, centres the stick forward.
    void IsRunForOtherScript();

    static constexpr float kStaminaFull = 100.f;
    static constexpr float kSprintThreshold = 20.f;  // handle pixels forward beyond which running sprints

private:
    void TurnAndMove(float horizontal);
    void TintRunButton(const Color& c);
    Slider* Stamina();

    Ref<Joystick> joystick_;
    bool warnedStamina_ = false;
    bool warnedButton_ = false;
};

}  // namespace prowl
