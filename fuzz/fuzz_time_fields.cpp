// The menu's hour, minute and second fields: any typing, pasting, caret moves and
// edit ends, in any order, on fields with any limit. Nothing crashes; editing keeps
// well-formed text well-formed with the caret between characters; an edit end changes
// only its own field, to a two-digit value in range; a stored hour is one of a day and
// agrees with the hour read; and a field of plain digits is read as the number it
// shows, clamped (hours 0-23, minutes and seconds 0-59).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <fuzzer/FuzzedDataProvider.h>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/scene.hpp"
#include "game/mainmenu/ui_controller.hpp"
#include "ui/input_field.hpp"

namespace {

using namespace prowl;

struct Menu {
    UI_Controller* ui = nullptr;
    InputField* fields[3] = {};
};

Menu& TheMenu() {
    static Menu m = [] {
        Log::SetStderr(false);
        Engine::Get().NewActiveScene("Fuzz");
        Menu menu;
        GameObject* holder = Engine::Get().ActiveScene()->CreateObject("UI_Controller");
        menu.ui = holder->AddComponent<UI_Controller>();
        for (int i = 0; i < 3; ++i) {
            menu.fields[i] = Engine::Get().ActiveScene()->CreateObject("Field")->AddComponent<InputField>();
            menu.ui->inputTxt.emplace_back(menu.fields[i]);
        }
        return menu;
    }();
    return m;
}

#define CHECK(ok)                                                                   \
    do {                                                                            \
        if (!(ok)) {                                                                \
            std::fprintf(stderr, "fuzz_time_fields:%d: %s failed\n", __LINE__, #ok); \
            std::abort();                                                           \
        }                                                                           \
    } while (0)

// 1 to 9 ASCII digits: a whole number by any reading, and one that fits an int.
bool PlainDigits(const std::string& s, int& value) {
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    value = std::stoi(s);
    return true;
}

bool ValidUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

bool CaretFits(const std::string& s, int at) {
    if (at < 0 || at > int(s.size())) return false;
    return at == int(s.size()) || (static_cast<unsigned char>(s[size_t(at)]) & 0xC0) != 0x80;
}

void EndEdit(Menu& m, int which) {
    UI_Controller& ui = *m.ui;
    std::string before[3];
    for (int i = 0; i < 3; ++i) before[i] = m.fields[i]->text;
    const int hourBefore = ui.hourNumber;
    const bool storedBefore = Prefs::HasKey("Hours");
    const int hoursBefore = Prefs::GetInt("Hours", 0);

    if (which == 0) ui.Hours_Weather();
    else if (which == 1) ui.ForMinutes_weather();
    else ui.ForSec_weather();

    int n = 0;
    const bool plain = PlainDigits(before[which], n);
    auto twoDigits = [](int v) {
        char buf[8];
        std::snprintf(buf, sizeof buf, "%02d", v);
        return std::string(buf);
    };
    for (int i = 0; i < 3; ++i) {
        const std::string& t = m.fields[i]->text;
        // Only the edited field changes, and only to a two-digit value in its range.
        if (i != which) CHECK(t == before[i]);
        else CHECK(t == before[i] || (t.size() == 2 && t[0] >= '0' && t[0] <= '5' && t[1] >= '0' && t[1] <= '9'));
        CHECK(m.fields[i]->caret >= 0 && m.fields[i]->caret <= int(t.size()));
    }
    // A stored hour is always one of a day.
    if (Prefs::HasKey("Hours")) CHECK(Prefs::GetInt("Hours", 0) >= 0 && Prefs::GetInt("Hours", 0) <= 23);
    if (which == 0) {
        const bool read = ui.hourNumber != hourBefore || Prefs::GetInt("Hours", 0) != hoursBefore ||
                          Prefs::HasKey("Hours") != storedBefore;
        // Whatever was read went both to the store and to the hour.
        if (read) CHECK(Prefs::GetInt("Hours", 0) == ui.hourNumber);
        if (!read && !storedBefore) CHECK(m.fields[0]->text == before[0]);
        if (plain) {
            const int hour = n > 23 ? 23 : n;
            CHECK(ui.hourNumber == hour && Prefs::GetInt("Hours", 0) == hour);
            CHECK(m.fields[0]->text == twoDigits(hour));
        }
    } else {
        CHECK(ui.hourNumber == hourBefore);
        if (storedBefore) CHECK(Prefs::GetInt("Hours", 0) == hoursBefore);
        if (plain) {
            const int value = n > 59 ? 59 : n;
            CHECK(m.fields[which]->text == twoDigits(value));
            CHECK(Prefs::GetInt(which == 1 ? "Minutes" : "Seconds", -1) == value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    Menu& m = TheMenu();
    Prefs::DeleteAll();
    m.ui->hourNumber = in.ConsumeIntegral<int>();
    for (InputField* f : m.fields) {
        f->text.clear();
        f->caret = 0;
        f->digitsOnly = in.ConsumeBool();
        f->characterLimit = in.ConsumeIntegralInRange<int>(0, 4);
    }
    while (in.remaining_bytes() > 0) {
        InputField* f = m.fields[in.ConsumeIntegralInRange<int>(0, 2)];
        const int which = int(f == m.fields[1]) + 2 * int(f == m.fields[2]);
        // Typing and edit ends keep well-formed text well-formed, the caret between characters.
        const bool wellFormed = ValidUtf8(f->text) && CaretFits(f->text, f->caret);
        const int op = in.ConsumeIntegralInRange<int>(0, 5);
        switch (op) {
            case 0: {
                std::string typed = in.ConsumeRandomLengthString(16);
                const std::string old = f->text;
                f->Insert(typed);
                if (f->characterLimit > 0 && old.size() <= size_t(f->characterLimit)) {
                    size_t chars = 0;
                    for (unsigned char c : f->text) chars += (c & 0xC0) != 0x80;
                    CHECK(chars <= size_t(f->characterLimit));
                }
                break;
            }
            case 1: f->Backspace(); break;
            case 2: f->DeleteForward(); break;
            case 3: f->MoveCaret(in.ConsumeIntegralInRange<int>(-8, 8)); break;
            // Text put in by other code (a paste, a restored value), then read as the player left it.
            case 4:
                f->text = in.ConsumeRandomLengthString(24);
                f->CaretToEnd();
                break;
            case 5: EndEdit(m, which); break;
        }
        CHECK(f->caret >= 0 && f->caret <= int(f->text.size()));
        if (wellFormed && op != 4) CHECK(ValidUtf8(f->text) && CaretFits(f->text, f->caret));
    }
    return 0;
}
