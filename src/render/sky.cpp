/*
 * Derives the whole look of the sky from one number, the hour. Evaluate is a pure function that
 * blends neighbouring colour keys and computes the sun and moon paths. Update moves the hour on
 * and calls Apply, which stores the new state, then drives one directional light and the scene's
 * render settings from it. The constructor evaluates once, so the state is filled before the first
 * Update.
 */
#include "render/sky.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/game_object.hpp"
#include "engine/time.hpp"
#include "render/render_settings.hpp"

namespace prowl {

namespace {

// Keys must stay in ascending hour order, from 0 to 24, and the first and last hold the same
// colours so midnight shows no seam.
struct Key {
    float hour;
    glm::vec3 zenith, horizon, sun, ambientSky, fog;
};

// Hand-picked colours around the clock; the rest is interpolated.
const Key kKeys[] = {
    {0.f, {0.02f, 0.03f, 0.09f}, {0.07f, 0.10f, 0.20f}, {0.55f, 0.62f, 0.85f}, {0.16f, 0.19f, 0.30f}, {0.07f, 0.09f, 0.17f}},
    {4.5f, {0.03f, 0.04f, 0.12f}, {0.10f, 0.12f, 0.24f}, {0.55f, 0.62f, 0.85f}, {0.17f, 0.20f, 0.32f}, {0.09f, 0.11f, 0.20f}},
    {6.f, {0.24f, 0.36f, 0.66f}, {0.98f, 0.62f, 0.42f}, {1.00f, 0.62f, 0.38f}, {0.52f, 0.48f, 0.52f}, {0.85f, 0.68f, 0.58f}},
    {8.f, {0.24f, 0.50f, 0.92f}, {0.70f, 0.84f, 0.98f}, {1.00f, 0.90f, 0.76f}, {0.60f, 0.66f, 0.78f}, {0.74f, 0.84f, 0.95f}},
    {12.f, {0.18f, 0.46f, 0.94f}, {0.66f, 0.84f, 1.00f}, {1.00f, 0.97f, 0.90f}, {0.62f, 0.70f, 0.84f}, {0.72f, 0.84f, 0.97f}},
    {16.f, {0.22f, 0.48f, 0.92f}, {0.72f, 0.84f, 0.98f}, {1.00f, 0.92f, 0.80f}, {0.60f, 0.65f, 0.77f}, {0.76f, 0.84f, 0.94f}},
    {18.f, {0.26f, 0.30f, 0.60f}, {1.00f, 0.55f, 0.32f}, {1.00f, 0.55f, 0.30f}, {0.52f, 0.45f, 0.50f}, {0.88f, 0.62f, 0.50f}},
    {19.5f, {0.05f, 0.07f, 0.20f}, {0.22f, 0.18f, 0.32f}, {0.55f, 0.62f, 0.85f}, {0.20f, 0.21f, 0.33f}, {0.14f, 0.13f, 0.24f}},
    {24.f, {0.02f, 0.03f, 0.09f}, {0.07f, 0.10f, 0.20f}, {0.55f, 0.62f, 0.85f}, {0.16f, 0.19f, 0.30f}, {0.07f, 0.09f, 0.17f}},
};

// Brings an hour into the day: 25 becomes 1 and -1 becomes 23. A non-finite hour falls back to 10,
// so NaN cannot reach the key search.
float Wrap(float h) {
    if (!std::isfinite(h)) return 10.f;
    h = std::fmod(h, 24.f);
    return h < 0.f ? h + 24.f : h;
}

// Azimuth 0 points along +z and 90 degrees along +x.
glm::vec3 Dir(float elevation, float azimuth) {
    return glm::vec3(std::cos(elevation) * std::sin(azimuth), std::sin(elevation), std::cos(elevation) * std::cos(azimuth));
}

}  // namespace

SkyState Sky::Evaluate(float hour) {
    float h = Wrap(hour);
    // Finds the last key at or before the hour, stopping one short of the end so that i + 1 is
    // valid. Hour 7 lands between the keys for 6 and 8 with t = 0.5.
    size_t i = 0;
    while (i + 2 < std::size(kKeys) && kKeys[i + 1].hour <= h) ++i;
    const Key& a = kKeys[i];
    const Key& b = kKeys[i + 1];
    float t = std::clamp((h - a.hour) / (b.hour - a.hour), 0.f, 1.f);
    t = t * t * (3.f - 2.f * t);
    auto mix = [t](glm::vec3 x, glm::vec3 y) { return glm::mix(x, y, t); };

    SkyState s;
    s.zenith = Color(mix(a.zenith, b.zenith), 1.f);
    s.horizon = Color(mix(a.horizon, b.horizon), 1.f);
    s.fogColor = Color(mix(a.fog, b.fog), 1.f);
    s.ambientSky = Color(mix(a.ambientSky, b.ambientSky) * 0.78f, 1.f);
    s.ambientGround = Color(glm::vec3(s.ambientSky) * glm::vec3(0.62f, 0.58f, 0.46f), 1.f);
    s.ground = Color(glm::vec3(s.horizon) * 0.55f, 1.f);

    // The sun rises in the east at 6, stands highest at noon and sets at 18.
    float dayT = (h - 6.f) / 12.f;
    // At noon dayT is 0.5 and the sun stands 62 degrees up; outside 6 to 18 the sine turns
    // negative and puts it below the horizon.
    float sunElev = std::sin(dayT * glm::pi<float>()) * glm::radians(62.f);
    float sunAz = glm::radians(90.f) - dayT * glm::pi<float>() + glm::radians(20.f);
    s.sunDirection = glm::normalize(Dir(sunElev, sunAz));
    // The moon runs twelve hours apart from the sun, so it peaks at midnight, 50 degrees up.
    float moonT = (Wrap(h + 12.f) - 6.f) / 12.f;
    float moonElev = std::sin(moonT * glm::pi<float>()) * glm::radians(50.f);
    s.moonDirection = glm::normalize(Dir(moonElev, glm::radians(90.f) - moonT * glm::pi<float>() - glm::radians(15.f)));

    // The offset leaves 0.15 of the sunlight at the horizon itself, which fades out just below it.
    float sunUp = std::clamp(s.sunDirection.y * 4.f + 0.15f, 0.f, 1.f);
    float moonUp = std::clamp(s.moonDirection.y * 4.f, 0.f, 1.f);
    // Night is 0.5 with the sun on the horizon, and reaches 0 or 1 once its y passes 0.1 or -0.1.
    s.nightAmount = 1.f - std::clamp(s.sunDirection.y * 5.f + 0.5f, 0.f, 1.f);
    s.sunColor = Color(mix(a.sun, b.sun), 1.f);
    s.sunIntensity = 0.82f * sunUp;
    s.moonIntensity = 0.32f * moonUp * s.nightAmount;
    glm::vec3 cloud = glm::mix(glm::vec3(1.f), glm::vec3(s.sunColor), 0.35f) * (0.25f + 0.75f * (1.f - s.nightAmount));
    s.cloudColor = Color(cloud, 1.f);
    return s;
}

Sky::Sky() { state_ = Evaluate(hour); }

Sky* Sky::main() {
    for (Sky* s : All())
        if (IsDrawable(s)) return s;
    return nullptr;
}

void Sky::Update() {
    // A day of 10 minutes advances the hour by 24 / 600 = 0.04 per second.
    if (dayLengthMinutes > 0.f) hour = Wrap(hour + Time::deltaTime * 24.f / (dayLengthMinutes * 60.f));
    Apply();
}

void Sky::Apply() {
    state_ = Evaluate(hour);
    Light* light = sun.get();
    if (!light) light = Light::main();
    if (light) {
        // One light serves both bodies. It changes over where their strengths are equal, so the
        // intensity does not jump.
        bool byMoon = state_.sunIntensity < state_.moonIntensity;
        glm::vec3 towards = byMoon ? state_.moonDirection : state_.sunDirection;
        // Below the horizon the light would come from under the ground; keep it above.
        towards.y = std::max(towards.y, 0.12f);
        towards = glm::normalize(towards);
        // A look rotation needs an up vector that is not parallel to the view direction.
        glm::vec3 up = std::abs(towards.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
        light->transform()->SetRotation(glm::quatLookAtLH(-towards, up));
        light->color = byMoon ? Color(0.6f, 0.7f, 1.f, 1.f) : state_.sunColor;
        light->intensity = byMoon ? state_.moonIntensity : state_.sunIntensity;
    }
    if (gameObject() && gameObject()->scene()) {
        // Only colours are written here; the fog's switch, start and density stay as the scene has
        // them.
        RenderSettings& rs = gameObject()->scene()->System<RenderSettings>();
        rs.ambientSky = state_.ambientSky;
        rs.ambientGround = state_.ambientGround;
        rs.fogColor = state_.fogColor;
    }
}

}  // namespace prowl
