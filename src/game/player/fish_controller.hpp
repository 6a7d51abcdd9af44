#pragma once
// FishController: moves the player animal from the stick, once per physics step, and
// keeps the stamina bar that sprinting drains. Publishes the step's distance and the
// walking and running sound flags for the animation handler.
//
// Two ways to steer. Classic: forward and back along the animal's own axis, sideways
// turns it. Camera: the stick's direction is a direction on the screen; the animal turns
// towards it at turnRate (on the spot while it faces away by more than a right angle)
// and runs that way. The view's heading is taken when a direction is first held and
// kept while it is held, so a camera swinging in behind never bends a held course.
#include <optional>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Joystick;

enum class SteeringMode { Camera = 0, Classic = 1 };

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
    SteeringMode steering = SteeringMode::Classic;
    float turnRate = 720.f;      // degrees per second in camera steering (0 while rotationSpeed is 0)
    Ref<Transform> view;         // the view camera steering is relative to; the main camera when empty

    // Process-wide, shared with the other player components.
    static inline float startSpeed = 0.f;  // walking speed that speed returns to when running stops
    static inline float temp_Speed = 0.f;  // speed the animation handler restores every locomotion frame
    static inline float playerSpeed = 0.f; // translation of the last physics step (units per step)
    static inline bool isWalkSound = false;
    static inline bool isRunSound = false;

    // The stored choice ("Steering"); an unknown value is logged and reads as camera steering.
    static SteeringMode StoredSteering();
    static void StoreSteering(SteeringMode m);
    // Set by a bot that steers one way whatever the player chose; empty: the stored choice.
    static inline std::optional<SteeringMode> steeringOverride;
    static constexpr float kClassicRotationSpeed = 540.f;  // degrees per second: a half turn in a third of a second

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
    static constexpr float kDeadZone = 0.1f;         // stick deflection below which camera steering rests
    // A held direction turning by more than this takes the view's heading afresh (degrees).
    static constexpr float kRelatchDegrees = 30.f;

private:
    void TurnAndMove(float horizontal);
    void CameraStep();
    // Stamina for one step ahead: a sprint while running spends it (an empty bar ends the
    // run), a run or a walk gives it back.
    void StaminaStep(bool sprintHeld);
    // Radians, atan2(x, z) of the view's forward on the ground; the animal's own without a view.
    float ViewYaw();
    void TintRunButton(const Color& c);
    Slider* Stamina();

    Ref<Joystick> joystick_;
    bool warnedStamina_ = false;
    bool runKeyHeld_ = false;  // the run key is down and has had its say
    bool warnedButton_ = false;
    bool latched_ = false;    // a direction is held and its view heading taken
    float latchedView_ = 0.f; // radians
    float latchedInput_ = 0.f;  // radians right of screen-up
};

}  // namespace prowl
