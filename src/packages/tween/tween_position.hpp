#pragma once
// TweenPosition: slides its object's RectTransform between two anchored positions.
// PlayForward runs toward `to`, PlayReverse back toward `from`; the tween runs
// while the component is enabled and its object active, and disables itself when
// it reaches the end it runs toward. Enabling it again continues in the last
// direction, so a tween that has already arrived stays where it is.
#include <glm/glm.hpp>

#include "engine/component.hpp"

namespace prowl {

enum class TweenMethod { Linear, EaseIn, EaseOut, EaseInOut };

class TweenPosition : public Component {
public:
    glm::vec2 from{0.f};           // anchored position at the start, canvas units
    glm::vec2 to{0.f};             // anchored position at the end
    float duration = 0.5f;         // seconds from one end to the other
    TweenMethod method = TweenMethod::EaseOut;
    bool ignoreTimeScale = false;  // run on real time (menus shown while the game is frozen)

    void PlayForward();
    void PlayReverse();
    // Jumps to the start (factor 0) and faces forward, without playing.
    void ResetToBeginning();
    // Places the object at `factor` (0 = from, 1 = to).
    void Sample(float factor);

    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0.f; }

    void Update() override;

private:
    float factor_ = 0.f;
    float direction_ = 1.f;
};

}  // namespace prowl
