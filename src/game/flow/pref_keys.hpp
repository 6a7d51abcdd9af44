#pragma once
// Every stored-setting key of the game, with the value a reader gets when it is absent.
// No other file spells a key string.
#include <string>
#include <string_view>

#include "engine/prefs.hpp"

namespace prowl::keys {

struct IntKey {
    std::string_view name;
    int absent;
};
struct StringKey {
    std::string_view name;
    std::string_view absent;
};

inline constexpr IntKey TotalLevelsUnlock{"TotalLevelsUnlock", 0};  // highest open level, 1 to the last once set
inline constexpr IntKey TotalStars{"TotalStars", 0};                // the shop's currency
inline constexpr IntKey PrevLevel{"PrevLevel", 0};                  // level most recently completed
inline constexpr IntKey LevelNo{"LevelNo", 0};                      // level about to be loaded
inline constexpr IntKey RateUs{"RateUs_", 0};                       // 1 once the rate button was used
inline constexpr IntKey IsSoundOn{"IsSoundOn", 0};                  // inverted: 0 = effects on
inline constexpr IntKey IsMusicOn{"IsMusicOn", 0};                  // inverted: 0 = music on
inline constexpr IntKey SelectedDragon{"SelectedDragon", 0};        // playable animal, 0..3
inline constexpr IntKey Player_2{"Player_2", 0};                    // 1 = animal 2 bought
inline constexpr IntKey Player_3{"Player_3", 0};
inline constexpr IntKey Player_4{"Player_4", 0};
inline constexpr IntKey SelectedCub{"SelectedCub", 0};              // 0..3
inline constexpr IntKey SelectedHome{"SelectedHome", 0};            // 0..3
inline constexpr IntKey Weather{"Weather", 0};                      // menu weather button 0..2
inline constexpr IntKey Hours{"Hours", 0};                          // hour chosen in the menu, 0..23 as shown
inline constexpr IntKey Minutes{"Minutes", 0};                      // minute chosen in the menu, 0..59
inline constexpr IntKey Seconds{"Seconds", 0};                      // second chosen in the menu, 0..59
inline constexpr IntKey MusicVolume{"MusicVolume", 100};            // percent
inline constexpr IntKey EffectsVolume{"EffectsVolume", 100};        // percent
inline constexpr IntKey FirstTime{"firsTime", 0};                   // 1 once the menu has started
inline constexpr IntKey Policy{"Policy", 0};                        // 1 once the policy panel was shown
inline constexpr IntKey PlaySeconds{"PlaySeconds", 0};             // real seconds the game has been open
inline constexpr IntKey LevelsLost{"LevelsLost", 0};               // bit n-1 set once level n was lost
inline constexpr IntKey WaterForLvl1{"Water_For_Lvl_1", 0};         // reset when a thirst bar starts
inline constexpr StringKey AdTypes{"ADTYPES", "PA"};                // exactly "NPA": non-personalised ads
inline constexpr IntKey Steering{"Steering", 0};                    // 0 camera-relative steering, 1 classic
inline constexpr StringKey KeyBindings{"KeyBindings", ""};          // "Bite=J,Claw=K,..."; absent actions keep their keys

// "Player_2" .. "Player_4" by animal number; animal 1 has no key.
inline const IntKey* PlayerBought(int animal) {
    switch (animal) {
        case 2: return &Player_2;
        case 3: return &Player_3;
        case 4: return &Player_4;
        default: return nullptr;
    }
}

// Reads with the key's absent value; writes one key (persisted at the end of the frame).
inline int Get(const IntKey& k) { return Prefs::GetInt(k.name, k.absent); }
inline void Set(const IntKey& k, int value) { Prefs::SetInt(k.name, value); }
inline std::string Get(const StringKey& k) { return Prefs::GetString(k.name, k.absent); }
inline void Set(const StringKey& k, std::string_view value) { Prefs::SetString(k.name, value); }

// Stars lit on level n's button: "1_Star_", "2_Star_", ..., absent 0.
inline std::string StarKey(int level) { return std::to_string(level) + "_Star_"; }

}  // namespace prowl::keys
