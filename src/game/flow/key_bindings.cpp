/*
 * Holds the key for each game action in one table that starts from the defaults in kInfo and is
 * changed by Load, Rebind and ResetToDefaults. Rebind and ResetToDefaults also write the
 * differences from the defaults to the stored settings, and all three pass the movement keys on to
 * Input. Fill reads the same table to put current key names, or touch control names, into prompt
 * texts.
 */
#include "game/flow/key_bindings.hpp"

#include <array>

#include "engine/application.hpp"
#include "engine/input_mode.hpp"
#include "engine/key_names.hpp"
#include "engine/log.hpp"
#include "game/flow/pref_keys.hpp"

namespace prowl {

namespace {

using A = GameAction;

// The rows must stay in the order of the GameAction values: InfoOf and the clash check in Load
// index this table by action number. No two rows may share a default key, or Load's clash loop
// would not end.
constexpr std::array<KeyBindings::Info, KeyBindings::kCount> kInfo = {{
    {A::Forward, "Forward", "FORWARD", KeyCode::W, "stick"},
    {A::Back, "Back", "BACK", KeyCode::S, "stick"},
    {A::Left, "Left", "LEFT", KeyCode::A, "stick"},
    {A::Right, "Right", "RIGHT", KeyCode::D, "stick"},
    {A::Run, "Run", "RUN", KeyCode::LeftShift, "RUN"},
    {A::Jump, "Jump", "JUMP", KeyCode::Space, "JUMP"},
    {A::Bite, "Bite", "BITE", KeyCode::J, "BITE"},
    {A::Claw, "Claw", "CLAW", KeyCode::K, "CLAW"},
    {A::Pounce, "Pounce", "POUNCE", KeyCode::L, "POUNCE"},
    {A::Drink, "Drink", "DRINK", KeyCode::E, "DRINK"},
    {A::PickUp, "PickUp", "PICK UP", KeyCode::F, "PICK UP"},
    {A::Roar, "Roar", "ROAR", KeyCode::R, "ROAR"},
    {A::Sit, "Sit", "SIT", KeyCode::C, "SIT"},
    {A::Sleep, "Sleep", "SLEEP", KeyCode::Z, "SLEEP"},
    {A::Stand, "Stand", "STAND", KeyCode::X, "STAND"},
    {A::Fire, "Fire", "FIRE", KeyCode::Alpha1, "FIRE"},
    {A::Launcher, "Launcher", "LAUNCHER", KeyCode::Alpha2, "LAUNCHER"},
    {A::View, "View", "CAMERA", KeyCode::V, "CAMERA"},
    {A::Music, "Music", "MUSIC", KeyCode::M, "MUSIC"},
}};

std::array<KeyCode, KeyBindings::kCount>& Keys() {
    static std::array<KeyCode, KeyBindings::kCount> keys = [] {
        std::array<KeyCode, KeyBindings::kCount> k{};
        for (const auto& i : kInfo) k[size_t(i.action)] = i.key;
        return k;
    }();
    return keys;
}

// A key without a name is refused because bindings are stored by name; F5 is taken by the
// full-screen switch.
bool Bindable(KeyCode k) {
    return k != KeyCode::Escape && k != KeyCode::Return && k != KeyCode::F5 && k != KeyCode::F11 &&
           !KeyName(k).empty();
}

const KeyBindings::Info* ByName(std::string_view id) {
    for (const auto& i : kInfo)
        if (i.id == id) return &i;
    return nullptr;
}

void ApplyAxes() {
    const auto& k = Keys();
    Input::SetAxisKeys(k[size_t(A::Forward)], k[size_t(A::Back)], k[size_t(A::Left)], k[size_t(A::Right)]);
}

// Writes name=key pairs separated by commas, for changed actions only. With the defaults in place
// the text is empty, and a later change to a default reaches players who left that action alone.
void Store() {
    std::string s;
    for (const auto& i : kInfo) {
        if (Keys()[size_t(i.action)] == i.key) continue;
        if (!s.empty()) s += ',';
        s += std::string(i.id) + "=" + std::string(KeyName(Keys()[size_t(i.action)]));
    }
    keys::Set(keys::KeyBindings, s);
}

}  // namespace

const KeyBindings::Info& KeyBindings::InfoOf(GameAction a) { return kInfo.at(size_t(a)); }

KeyCode KeyBindings::Key(GameAction a) { return Keys().at(size_t(a)); }

std::string_view KeyBindings::KeyLabel(GameAction a) { return KeyName(Key(a)); }

void KeyBindings::Load() {
    auto& keys = Keys();
    for (const auto& i : kInfo) keys[size_t(i.action)] = i.key;
    const std::string stored = keys::Get(keys::KeyBindings);
    std::array<bool, kCount> set{};
    size_t start = 0;
    while (start < stored.size()) {
        size_t end = stored.find(',', start);
        if (end == std::string::npos) end = stored.size();
        // A view into the named string, which outlives the loop; substr on the string itself would
        // give a temporary and leave pair dangling.
        const std::string_view pair = std::string_view(stored).substr(start, end - start);
        start = end + 1;
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        const Info* info = eq == std::string_view::npos ? nullptr : ByName(pair.substr(0, eq));
        const KeyCode key = info ? KeyFromName(pair.substr(eq + 1)) : KeyCode::None;
        // The first usable pair for an action wins; a repeat is skipped.
        if (!info || !Bindable(key) || set[size_t(info->action)]) {
            Log::Warning("settings", "stored key binding '" + std::string(pair) + "' is not usable; kept the default");
            continue;
        }
        keys[size_t(info->action)] = key;
        set[size_t(info->action)] = true;
    }
    // A key on two actions: the stored ones go back to their defaults, until nothing
    // clashes (a default may clash with another stored key in turn; defaults never clash).
    for (bool clash = true; clash;) {
        clash = false;
        for (size_t a = 0; a < keys.size(); ++a)
            for (size_t b = a + 1; b < keys.size(); ++b) {
                if (keys[a] != keys[b]) continue;
                Log::Warning("settings", "stored key " + std::string(KeyName(keys[a])) + " is on both " +
                                             std::string(kInfo[a].id) + " and " + std::string(kInfo[b].id) +
                                             "; they keep their defaults");
                // Example: Run stored on Space and Jump on E. Jump clashes with Drink and returns
                // to Space, which now clashes with Run, so another pass sends Run back to
                // LeftShift. Each clash involves at least one non-default key, so the loop ends.
                for (size_t i : {a, b}) keys[i] = kInfo[i].key;
                clash = true;
            }
    }
    ApplyAxes();
}

bool KeyBindings::Rebind(GameAction a, KeyCode key) {
    if (!Bindable(key) || size_t(a) >= size_t(kCount)) return false;
    auto& keys = Keys();
    const KeyCode old = keys[size_t(a)];
    // The action that held the new key takes over the old one, so keys stay unique: moving Jump
    // from Space to E leaves Drink on Space.
    for (KeyCode& k : keys)
        if (k == key) k = old;
    keys[size_t(a)] = key;
    Store();
    ApplyAxes();
    return true;
}

void KeyBindings::ResetToDefaults() {
    for (const auto& i : kInfo) Keys()[size_t(i.action)] = i.key;
    Store();
    ApplyAxes();
}

std::string KeyBindings::Fill(std::string_view text, bool touch) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('{', i);
        // A missing opening brace passes npos on to close, so one test covers both that and an
        // unclosed brace; the rest is then copied as it is.
        const size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) {
            out += text.substr(i);
            break;
        }
        out += text.substr(i, open - i);
        const std::string_view id = text.substr(open + 1, close - open - 1);
        if (id == "Move") {
            if (touch) out += "stick";
            else
                for (A m : {A::Forward, A::Left, A::Back, A::Right}) out += KeyLabel(m);
        } else if (const Info* info = ByName(id)) {
            out += touch ? info->touch : KeyLabel(info->action);
        } else {
            // An unknown name keeps its braces, so a mistyped placeholder stays visible in the
            // text.
            out += text.substr(open, close - open + 1);
        }
        i = close + 1;
    }
    return out;
}

// A phone build, or a player on a touch screen (a browser's, or the first input a touch).
bool KeyBindings::TouchWording() { return Application::platform == RuntimePlatform::Android || InputMode::touch(); }

}  // namespace prowl
