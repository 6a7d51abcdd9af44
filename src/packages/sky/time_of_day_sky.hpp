#pragma once
// TimeOfDaySky: the day cycle of a scene's sky. It keeps the hour of day, starts it
// at a configured hour when the sky starts, runs it on by a configured day length in
// game time, and hands the hour to the renderer's Sky on the same object, which turns
// it into dome colours, sun and moon, light, ambient and fog. Every hour it is given
// is wrapped into 0..24, so a stored hour of 30 plays at 6 o'clock.
#include <glm/glm.hpp>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "render/sky.hpp"

namespace prowl {

class TimeOfDaySky : public Component {
public:
    static constexpr float defaultHour = 10.f;

    float startHour = defaultHour;   // hour of day the cycle starts from (wrapped on start)
    float dayLengthMinutes = 30.f;   // minutes of game time for a whole day; 0 stops the clock
    Ref<Sky> sky;                    // the look it drives; the Sky on this object (made if missing)

    // Any hour into [0, 24); a value that is not finite gives defaultHour.
    static float WrapHour(float hour);

    // The hour of day now, 0..24.
    float hour() const { return hour_; }
    // Moves the clock to `hour` (wrapped); the cycle runs on from there.
    void SetHour(float hour);
    // A start hour from a stored whole hour, where 0 (never chosen) means defaultHour.
    // Takes effect at once when the sky has already started.
    void StartFromSetting(int storedHour);
    // A start hour as given (wrapped); a running cycle jumps there at once.
    void StartAt(float hour);

    // The sky's look at the current hour: colours, sun and moon directions, light.
    SkyState Look() const { return Sky::Evaluate(hour_); }
    // Unit vectors from the world towards the sun and the moon.
    glm::vec3 SunDirection() const { return Look().sunDirection; }
    glm::vec3 MoonDirection() const { return Look().moonDirection; }
    bool IsNight() const { return Look().nightAmount > 0.5f; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Push();
    float hour_ = defaultHour;
    bool running_ = false;
};

}  // namespace prowl
