#include <string>

#include <gtest/gtest.h>

#include "engine/prefs.hpp"
#include "game/flow/pref_keys.hpp"
#include "packages/sky/time_of_day_sky.hpp"
#include "shop_fixture.hpp"

namespace prowl::test {

TEST(MenuWeather, ButtonsStyleAndStoreTheChoice) {
    struct Case { int index; const char* styles; int stored; };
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
    m.ui->ChangeWeather(3);
    EXPECT_EQ(m.Styles(), "...X");
    EXPECT_EQ(keys::Get(keys::Weather), 2);
}

TEST(MenuWeather, HoursField) {
    struct Case {
        const char* typed;
        bool stores;
        int hours;                        // stored and kept in hourNumber when it stores
        const char *shown, *min, *sec;    // the fields afterwards
    };
    const Case cases[] = {
        {"30", true, 30, "24", "00", "00"},
        {"24", true, 24, "24", "00", "00"},
        {"8", true, 8, "8", "45", "50"},
        {"0", true, 0, "0", "45", "50"},
        {" 7 ", true, 7, " 7 ", "45", "50"},
        {"+9", true, 9, "+9", "45", "50"},
        {"-3", true, -3, "-3", "45", "50"},
        {"2147483647", true, 2147483647, "24", "00", "00"},
        {"2147483648", false, 0, "2147483648", "45", "50"},
        {"-2147483649", false, 0, "-2147483649", "45", "50"},
        {"abc", false, 0, "abc", "45", "50"},
        {"", false, 0, "", "45", "50"},
        {"12abc", false, 0, "12abc", "45", "50"},
        {"1.5", false, 0, "1.5", "45", "50"},
        {"+-4", false, 0, "+-4", "45", "50"},
        {"-", false, 0, "-", "45", "50"},
    };
    for (const Case& c : cases) {
        TestWorld w;
        keys::Set(keys::Hours, 5);
        Shop m = BuildShop(w);
        m.ui->hourNumber = 5;
        m.fields[0]->text = c.typed;
        m.fields[1]->text = "45";
        m.fields[2]->text = "50";
        m.ui->Hours_Weather();
        EXPECT_EQ(keys::Get(keys::Hours), c.stores ? c.hours : 5) << c.typed;
        EXPECT_EQ(m.ui->hourNumber, c.stores ? c.hours : 5) << c.typed;
        EXPECT_EQ(m.fields[0]->text, c.shown) << c.typed;
        EXPECT_EQ(m.fields[1]->text, c.min) << c.typed;
        EXPECT_EQ(m.fields[2]->text, c.sec) << c.typed;
    }
}

TEST(MenuWeather, MinutesAndSecondsFields) {
    struct Case { int hour; const char* typed; const char* shown; };
    const Case cases[] = {
        {8, "75", "60"}, {8, "60", "60"}, {8, "59", "59"}, {8, "-5", "-5"}, {30, "15", "00"},
        {24, "0", "00"}, {8, "abc", "abc"}, {30, "x1", "x1"}, {8, "99999999999", "99999999999"},
    };
    TestWorld w;
    Shop m = BuildShop(w);
    for (const Case& c : cases) {
        m.fields[0]->text = std::to_string(c.hour);
        m.ui->Hours_Weather();
        m.fields[1]->text = c.typed;
        m.fields[2]->text = c.typed;
        m.ui->ForMinutes_weather();
        m.ui->ForSec_weather();
        EXPECT_EQ(m.fields[1]->text, c.shown) << c.hour << " " << c.typed;
        EXPECT_EQ(m.fields[2]->text, c.shown) << c.hour << " " << c.typed;
    }
    EXPECT_FALSE(Prefs::HasKey("Minutes"));
}

TEST(MenuWeather, MenuSkyStartsAtTheStoredHour) {
    struct Case { int stored; float hour; };
    for (Case c : {Case{0, 10.f}, Case{15, 15.f}, Case{30, 6.f}}) {
        TestWorld w;
        keys::Set(keys::Hours, c.stored);
        TimeOfDaySky* sky = nullptr;
        BuildShop(w, 3, [&](Scene& s) {
            sky = s.CreateObject("Sky")->AddComponent<TimeOfDaySky>();
            sky->dayLengthMinutes = 0.f;
        });
        EXPECT_FLOAT_EQ(sky->hour(), c.hour) << c.stored;
    }
}

TEST(MenuWeather, MissingFieldsAreLoggedAndSurvived) {
    TestWorld w;
    Shop m = BuildShop(w);
    m.ui->inputTxt.resize(1);
    m.ui->spriteChange.resize(1);
    m.fields[0]->text = "40";
    m.ui->Hours_Weather();
    m.ui->ForSec_weather();
    m.ui->ChangeWeather(0);
    EXPECT_EQ(keys::Get(keys::Hours), 40);
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no time field 1"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no seconds field"));
    EXPECT_TRUE(w.Logged(LogLevel::Warning, "no spriteChange 1"));
    EXPECT_EQ(keys::Get(keys::Weather), 0);
}

}  // namespace prowl::test
