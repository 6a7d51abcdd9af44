#pragma once
// StepView: what a player sees now, as the step protocol's answer: the game time, the
// scene, the level's countdown and kills, the player's bars, position and heading, the
// animals in the camera's picture, the mini-map's dots, the panels (objects named "...Panel", with the
// texts on them), the other texts and the buttons on screen. It reads the
// world and never changes it. Angles are degrees; a bearing is how far to turn to the
// right (negative: left) to face the animal, from the player's heading ("bearing") or
// from the camera's view ("view"). Heading is the compass angle of the player's facing:
// 0 along +z, 90 along +x. Distances are metres along the ground; shares are 0..1.
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace prowl {

// A button, or a control that follows a held pointer (the joystick).
struct StepButton {
    std::string label;        // the texts on the button, upper case, space separated
    std::string name;         // its object's name
    glm::vec4 rect{0.f};      // window pixels: left, top, width, height
    glm::vec2 centre{0.f};    // window pixels
    bool enabled = false;     // a tap at its centre would work it
};

class StepView {
public:
    // Controls a tap at their centre reaches now (nothing above them), in draw order.
    static std::vector<StepButton> Buttons();
    // The button whose label is `label` (case and spacing aside), else the first whose
    // label holds it as whole words, else whose object name is it; nullptr if none.
    static const StepButton* Find(const std::vector<StepButton>& buttons, const std::string& label);
    // The answer as one line of JSON; `quit` tells the game has ended.
    static std::string Observe(bool quit);
};

}  // namespace prowl
