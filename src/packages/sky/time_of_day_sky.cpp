#include "packages/sky/time_of_day_sky.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/time.hpp"

namespace prowl {

float TimeOfDaySky::WrapHour(float hour) {
    if (!std::isfinite(hour)) return defaultHour;
    float h = std::fmod(hour, 24.f);
    if (h < 0.f) h += 24.f;
    // fmod of a tiny negative value can round up to exactly 24.
    return h >= 24.f ? 0.f : h;
}

void TimeOfDaySky::SetHour(float hour) {
    hour_ = WrapHour(hour);
    Push();
}

void TimeOfDaySky::StartFromSetting(int storedHour) {
    startHour = storedHour == 0 ? defaultHour : float(storedHour);
    if (running_) SetHour(startHour);
}

void TimeOfDaySky::StartAt(float hour) {
    startHour = hour;
    if (running_) SetHour(startHour);
}

void TimeOfDaySky::Awake() {
    if (!sky) {
        Sky* s = GetComponent<Sky>();
        if (!s) s = gameObject()->AddComponent<Sky>();
        sky = s;
    }
}

void TimeOfDaySky::Start() {
    running_ = true;
    SetHour(startHour);
}

void TimeOfDaySky::Update() {
    if (dayLengthMinutes > 0.f) {
        hour_ = WrapHour(hour_ + Time::deltaTime * 24.f / (dayLengthMinutes * 60.f));
    }
    Push();
}

void TimeOfDaySky::Push() {
    Sky* s = sky.get();
    if (!s) return;
    s->hour = hour_;
    // This clock runs the day; the look must not run a second one.
    s->dayLengthMinutes = 0.f;
    s->Apply();
}

}  // namespace prowl
