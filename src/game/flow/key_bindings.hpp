#pragma once
// KeyBindings: the keyboard key of every player action, stored under "KeyBindings" as
// "Action=Key" pairs. Load() reads them (an unknown action, an unknown key or a key
// taken twice is logged and that action keeps its default key) and hands the four
// movement keys to the keyboard axes. Rebind() gives an action a key; an action that
// held that key takes the old key in exchange, so no key ever works two actions.
// Fill() puts the chosen keys into texts: "{Bite}" reads "J", or on touch screens
// the button's own caption.
#include <string>
#include <string_view>

#include "engine/input.hpp"

namespace prowl {

enum class GameAction {
    Forward, Back, Left, Right, Run, Jump, Bite, Claw, Pounce, Drink, PickUp,
    Roar, Sit, Sleep, Stand, Fire, Launcher, View, Music, Count
};

class KeyBindings {
public:
    struct Info {
        GameAction action;
        std::string_view id;     // stored name and text token
        std::string_view label;  // what the settings list calls it
        KeyCode key;             // default
        std::string_view touch;  // what a touch player presses for it
    };
    static const Info& InfoOf(GameAction a);

    static KeyCode Key(GameAction a);
    static std::string_view KeyLabel(GameAction a);  // the key's name
    static void Load();
    // False (and nothing changes) for a key that has no name or is kept for the menus and the
    // window (Esc, Enter, F5, F11).
    static bool Rebind(GameAction a, KeyCode key);
    static void ResetToDefaults();
    // `text` with each "{Id}" replaced by its key's name, or its touch caption when `touch`.
    static std::string Fill(std::string_view text, bool touch = false);
    // Whether the player is on a touch screen (text wording follows it).
    static bool TouchWording();
    static constexpr int kCount = int(GameAction::Count);
};

}  // namespace prowl
