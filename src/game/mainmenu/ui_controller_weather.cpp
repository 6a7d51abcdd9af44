/*
 * Handles the menu's weather buttons and its hour, minute and second fields. A weather click
 * repaints the row of buttons and stores the choice. A time edit is parsed, clamped, written back
 * as two digits and stored, and then the menu's sky starts from the stored hour. Text that is not
 * a whole number leaves the field and the preferences as they were.
 */
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "game/mainmenu/camera_change_on_click.hpp"
#include "game/mainmenu/ui_controller.hpp"

namespace prowl {

namespace {

constexpr int kWeathers = 3;  // clear, snow, rain
constexpr int kLastHour = 23;
constexpr int kLastMinute = 59;

// A whole number as typed: optional spaces around it and one sign. Text that is
// anything else, or does not fit an int, gives nothing.
std::optional<int> WholeNumber(std::string_view s) {
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // std::from_chars reads a minus sign but rejects a plus, so the plus is taken off by hand.
    bool plus = !s.empty() && s.front() == '+';
    if (plus) s.remove_prefix(1);
    // A digit must follow the plus, or "+-5" would be read as -5.
    if (s.empty() || (plus && (s.front() < '0' || s.front() > '9'))) return std::nullopt;
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // Parsing stops at the first character that is no digit, so "12a" gives 12 with `end` short of
    // the text's end and is refused here.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Shown two-digit, as stored.
void SetField(InputField* f, int value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", value);
    f->text = buf;
    f->CaretToEnd();
}

}  // namespace

void UI_Controller::ChangeWeather(int index) {
    auto sprite = [this](size_t i) -> const std::string* {
        if (i < spriteChange.size()) return &spriteChange[i];
        Log::Warning("weather", "UI_Controller: no spriteChange " + std::to_string(i));
        return nullptr;
    };
    // The loop repaints the whole row, so the former choice loses its chosen look: with index 1,
    // button 1 gets sprite 0 and the others sprite 1.
    for (size_t i = 0; i < weatherChange.size(); ++i) {
        GameObject* btn = weatherChange[i].get();
        Image* img = btn ? btn->GetComponent<Image>() : nullptr;
        bool chosen = int(i) == index;
        if (chosen) Log::Info("weather", std::to_string(index));
        if (!img) Log::Warning("weather", "UI_Controller: no image on weather button " + std::to_string(i));
        else if (const std::string* s = sprite(chosen ? 0 : 1)) img->sprite = *s;
        // Storing does not depend on the button having an image. An index without a button in the
        // list stores nothing.
        if (chosen && index >= 0 && index < kWeathers) keys::Set(keys::Weather, index);
    }
}

void UI_Controller::Hours_Weather() {
    InputField* hours = inputTxt.size() > 0 ? inputTxt[0].get() : nullptr;
    if (!hours) {
        Log::Warning("weather", "UI_Controller: no hours field");
        return;
    }
    std::optional<int> n = WholeNumber(hours->text);
    if (!n) return;
    // The hour of a day, stored as the field shows it; the menu's sky moves there.
    int hour = std::clamp(*n, 0, kLastHour);
    // Typing 30 stores 23, and -4 stores 0. The store must come before the sky starts, as that
    // works from the stored hour.
    keys::Set(keys::Hours, hour);
    SetField(hours, hour);
    hourNumber = hour;
    StartSkyAtStoredHour();
}

// `field` is the position in inputTxt: 1 is stored as minutes, any other value as seconds. `what`
// is used just for the log.
void UI_Controller::ClampTimeField(int field, const char* what) {
    InputField* f = size_t(field) < inputTxt.size() ? inputTxt[size_t(field)].get() : nullptr;
    if (!f) {
        Log::Warning("weather", std::string("UI_Controller: no ") + what + " field");
        return;
    }
    std::optional<int> n = WholeNumber(f->text);
    if (!n) return;
    int value = std::clamp(*n, 0, kLastMinute);
    SetField(f, value);
    keys::Set(field == 1 ? keys::Minutes : keys::Seconds, value);
    // A time chosen without an hour keeps the hour the fields show.
    if (!Prefs::HasKey(keys::Hours.name)) {
        InputField* hours = inputTxt.empty() ? nullptr : inputTxt[0].get();
        std::optional<int> shown = hours ? WholeNumber(hours->text) : std::nullopt;
        // A missing or unreadable hours field counts as 10, and one showing 40 as 23.
        keys::Set(keys::Hours, std::clamp(shown.value_or(10), 0, kLastHour));
    }
    StartSkyAtStoredHour();
}

void UI_Controller::ForMinutes_weather() { ClampTimeField(1, "minutes"); }
void UI_Controller::ForSec_weather() { ClampTimeField(2, "seconds"); }

}  // namespace prowl
