#pragma once
// TouchControlsSwitch: hides the on-screen stick and buttons while a game controller is
// in use (a pad button pressed, or the pad's stick pushed past `stickThreshold`) and
// shows them again at the first touch or click. Only their drawing is switched (their
// Image and Text components), so the buttons stay pressable by their keys and the
// components that show or hide the widgets keep working as before.
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class TouchControlsSwitch : public Component {
public:
    std::vector<Ref<GameObject>> widgets;  // the touch controls, children included
    float stickThreshold = 0.3f;           // pad stick deflection, 0..1, that counts as use

    bool hidden() const { return hidden_; }
    void Update() override;

    // Whether the pad was used this frame / a touch or click began this frame.
    static bool PadUsedThisFrame(float stickThreshold);
    static bool PointerUsedThisFrame();

private:
    void Hide();
    void Show();

    bool hidden_ = false;
    std::vector<Ref<Image>> images_;  // what Hide switched off, to switch back on
    std::vector<Ref<Text>> texts_;
};

}  // namespace prowl
