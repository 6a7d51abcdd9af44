#pragma once
// ControlsPopUp: the controls panel of the settings. Shows and switches the stored
// steering ("STEERING: CAMERA" / "STEERING: CLASSIC") and lists every action with its
// key; choosing an action waits for the next key press and binds that key (Esc, or
// closing the panel, gives up). The bindings themselves live in KeyBindings.
#include <optional>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "game/flow/key_bindings.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class ControlsPopUp : public Behaviour {
public:
    struct Row {
        GameAction action;
        Ref<Text> label;
    };
    Ref<Text> steeringLabel;
    Ref<Text> prompt;  // tells what a press will do now
    std::vector<Row> rows;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SteeringBtnClick();
    // Waits for the key to give `a`.
    void KeyBtnClick(GameAction a);
    void ResetBtnClick();
    void Refresh();
    std::optional<GameAction> waiting() const { return waiting_; }

    static constexpr const char* kIdlePrompt = "Choose an action, then press its new key.";

private:
    std::optional<GameAction> waiting_;
    bool armed_ = false;  // the click that started waiting is a frame old
};

}  // namespace prowl
