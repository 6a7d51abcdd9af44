/*
 * Checks the menu's weather buttons and its hour, minute and second fields: what they display,
 * what they store and how the menu's sky responds. BuildShop supplies the menu, and an optional
 * callback adds a sky to the same scene. Tests set a field's text or pass a button index, call the
 * matching UI_Controller method, then compare the display with the stored preference. Input that
 * cannot be used must leave the earlier stored value in place.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "shop_fixture.hpp"

namespace prowl::test {

TEST(MenuWeather, ButtonsStyleAndStoreTheChoice) {
    struct Case { int index; const char* styles; int stored; };
    // One menu serves the whole table, so order counts: 3 and -1 clear the styling but store
    // nothing, and the 0 they expect was stored by the case before them.
    const Case cases[] = {{1, ".X.", 1}, {2, "..X", 2}, {0, "X..", 0}, {3, "...", 0}, {-1, "...", 0}};
    TestWorld w;
    Shop m = BuildShop(w);
    for (const Case& c : cases) {
        m.ui->ChangeWeather(c.index);
        EXPECT_EQ(m.Styles(), c.styles) << c.index;
        EXPECT_EQ(keys::Get(keys::Weather), c.stored) << c.index;
    }
    EXPECT_TRUE(w.Logged("2"));
}

TEST(MenuWeather, AFourthButtonIsStyledButNotStored) {
    TestWorld w;
    Shop m = BuildShop(w, 4);
    m.ui->ChangeWeather(2);
    // With four buttons, index 3 has something to style, but the stored weather stays at the
    // earlier 2.
    m.ui->ChangeWeather(3);
    EXPECT_EQ(m.Styles(), "...X");
    EXPECT_EQ(keys::Get(keys::Weather), 2);
}

TEST(MenuWeather, TimeFieldsClampAndStoreWhatTheyShow) {
    struct Case {
        int field;          // 0 hours, 1 minutes, 2 seconds
        const char* typed;
        bool stores;
        int stored;         // under the field's key when it stores
        const char* shown;  // the field afterwards
    };
    // Numbers out of range are clamped and shown with two digits, so "75" minutes becomes 59 and
    // "5" becomes "05". Text that is no whole number, or does not fit an int as 2147483648 does
    // not, is left as typed and stores nothing; `stored` is then unused.
    const Case cases[] = {
        {0, "30", true, 23, "23"},   {0, "99", true, 23, "23"},   {0, "24", true, 23, "23"},
        {0, "23", true, 23, "23"},   {0, "8", true, 8, "08"},     {0, "0", true, 0, "00"},
        {0, " 7 ", true, 7, "07"},   {0, "-3", true, 0, "00"},    {0, "2147483647", true, 23, "23"},
        {1, "60", true, 59, "59"},   {1, "75", true, 59, "59"},   {1, "5", true, 5, "05"},
        {2, "99", true, 59, "59"},   {2, "0", true, 0, "00"},     {2, "-5", true, 0, "00"},
        {0, "2147483648", false, 0, "2147483648"}, {0, "abc", false, 0, "abc"}, {1, "", false, 0, ""},
        {2, "1.5", false, 0, "1.5"}, {1, "+-4", false, 0, "+-4"},
    };
    const keys::IntKey* key[3] = {&keys::Hours, &keys::Minutes, &keys::Seconds};
    for (const Case& c : cases) {
        TestWorld w;
        TimeOfDaySky* sky = nullptr;
        Shop m = BuildShop(w, 3, [&](Scene& s) {
            sky = s.CreateObject("Sky")->AddComponent<TimeOfDaySky>();
            sky->dayLengthMinutes = 0.f;
        });
        // A known 5:30:00, written before the edit, lets a rejected entry be checked against the
        // value it must not change.
        keys::Set(keys::Hours, 5);
        keys::Set(keys::Minutes, 30);
        keys::Set(keys::Seconds, 0);
        m.fields[size_t(c.field)]->text = c.typed;
        // Kept in the same order as `key`, since the case's field number indexes both.
        void (UI_Controller::*edit[3])() = {&UI_Controller::Hours_Weather, &UI_Controller::ForMinutes_weather,
                                            &UI_Controller::ForSec_weather};
        (m.ui->*edit[c.field])();
        int before[3] = {5, 30, 0};
        std::string what = std::to_string(c.field) + " '" + c.typed + "'";
        EXPECT_EQ(keys::Get(*key[c.field]), c.stores ? c.stored : before[c.field]) << what;
        EXPECT_EQ(m.fields[size_t(c.field)]->text, c.shown) << what;
        // The menu's sky follows the stored time at once.
        float hour = float(keys::Get(keys::Hours)) + float(keys::Get(keys::Minutes)) / 60.f +
                     float(keys::Get(keys::Seconds)) / 3600.f;
        // Typing "8" gives 8 + 30 / 60 = 8.5 on the sky. Rejected entries are skipped because the
        // starting time went straight to the preferences after the sky was built, so the sky need
        // not show it.
        if (c.stores) {
            EXPECT_NEAR(sky->hour(), hour, 1e-3f) << what;
        }
    }
}

TEST(MenuWeather, MenuSkyStartsAtTheStoredTime) {
    struct Case { bool stored; int hours, minutes; float hour; };
    // Never chosen: 10 o'clock; a chosen 00 is midnight; older installs' hours wrap.
    for (Case c : {Case{false, 0, 0, 10.f}, Case{true, 0, 0, 0.f}, Case{true, 15, 30, 15.5f}, Case{true, 30, 0, 6.f}}) {
        TestWorld w;
        // The first case writes neither key; storing zeros would mean midnight instead of the
        // default.
        if (c.stored) {
            keys::Set(keys::Hours, c.hours);
            keys::Set(keys::Minutes, c.minutes);
        }
        TimeOfDaySky* sky = nullptr;
        BuildShop(w, 3, [&](Scene& s) {
            sky = s.CreateObject("Sky")->AddComponent<TimeOfDaySky>();
            sky->dayLengthMinutes = 0.f;
        });
        EXPECT_FLOAT_EQ(sky->hour(), c.hour) << c.hours;
    }
}

TEST(MenuWeather, MissingFieldsAreLoggedAndSurvived) {
    TestWorld w;
    Shop m = BuildShop(w);
    // Leaves the hours field and a single button sprite, so the seconds edit and the styling of
    // button 1 both run past their lists.
    m.ui->inputTxt.resize(1);
    m.ui->spriteChange.resize(1);
    m.fields[0]->text = "40";
    m.ui->Hours_Weather();
    m.ui->ForSec_weather();
    m.ui->ChangeWeather(0);
    // The hours field is still there, so its 40 is clamped and stored as usual despite the other
    // gaps.
    EXPECT_EQ(keys::Get(keys::Hours), 23);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no seconds field"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no spriteChange 1"));
    EXPECT_EQ(keys::Get(keys::Weather), 0);
}

}  // namespace prowl::test
