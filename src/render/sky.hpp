#pragma once
// Sky: the scene's time of day. From `hour` it derives the dome's gradient, the sun
// and moon directions and colours, the directional light, ambient light and fog, and
// applies them every frame. The sky package sets `hour` when the sky starts and may
// run the day cycle; with dayLengthMinutes 0 the hour stands still.
#include <glm/glm.hpp>

#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "render/draw_registry.hpp"
#include "render/light.hpp"

namespace prowl {

struct SkyState {
    Color zenith, horizon, ground;   // dome gradient
    glm::vec3 sunDirection;          // unit, from the world towards the sun
    glm::vec3 moonDirection;         // unit, towards the moon
    Color sunColor;                  // disc and light colour
    float sunIntensity;              // directional light strength from the sun, 0 at night
    float moonIntensity;             // ... from the moon
    float nightAmount;               // 0 by day, 1 deep night (stars, moon disc)
    Color ambientSky, ambientGround;
    Color fogColor;
    Color cloudColor;
};

class Sky : public Component, public DrawRegistry<Sky> {
public:
    float hour = 10.f;              // 0..24; wraps
    float dayLengthMinutes = 0.f;   // minutes of game time for a whole day; 0 keeps the hour
    float cloudCover = 0.45f;       // 0 clear .. 1 overcast
    float cloudSpeed = 1.5f;        // metres per second of drift at the cloud layer
    Ref<Light> sun;                 // the light it drives; the scene's first light if empty

    // The look of the sky at an hour of day (wrapped into 0..24).
    static SkyState Evaluate(float hour);
    const SkyState& state() const { return state_; }
    // The live sky of the loaded scenes, or null.
    static Sky* main();

    Sky();
    void Update() override;
    // Recomputes the state and applies it to the light and the scene's render settings.
    void Apply();

private:
    SkyState state_;
};

}  // namespace prowl
