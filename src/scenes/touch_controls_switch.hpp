#pragma once
// TouchControlsSwitch: while the player's last input was the keyboard or a game
// controller, the on-screen stick and buttons shrink and turn half transparent, so the
// hunt stays in view; the first touch or click brings them back in full. Only their
// drawing changes (a UiGroup on each), so they stay pressable by their keys and the
// components that show, hide or colour the widgets keep working as before.
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"

namespace prowl {

class TouchControlsSwitch : public Component {
public:
    static constexpr float kDimAlpha = 0.5f;
    static constexpr float kDimScale = 0.7f;

    std::vector<Ref<GameObject>> widgets;  // the touch controls, children included

    bool dimmed() const { return dimmed_; }
    void Update() override;

private:
    void Dim(bool on);

    bool dimmed_ = false;
};

}  // namespace prowl
