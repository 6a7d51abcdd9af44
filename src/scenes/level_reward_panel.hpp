#pragma once
// LevelRewardPanel: on the completion panel. When the panel is first shown it
// lights the stars earned (by the time left of the countdown) and credits the
// level's star reward once, through the in-level menu's star counter: the full
// reward for 3 stars, two thirds for 2, one third for 1. After the last level the
// next-level button says it goes back to level 1.
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class GameController;
class Pause;

class LevelRewardPanel : public Behaviour {
public:
    int level = 1;                   // the level this scene plays (1-based)
    int starReward = 0;              // stars for a 3-star finish
    float countdown = 0.f;           // the level's full countdown, seconds
    Ref<GameController> gameController;
    Ref<Pause> pause;
    std::vector<Ref<Image>> stars;   // three images, lit from the first
    Ref<Text> earnedTxt;             // "+n"
    Ref<Text> nextLabel;             // the next-level button's label
    int lastLevel = 10;              // after it, "next" starts over at level 1, and says so
    static constexpr const char* kAfterLastLabel = "ALL DONE! LEVEL 1";

    void OnEnable() override;

    bool credited() const { return credited_; }
    int earnedStars() const { return earnedStars_; }
    int credit() const { return credit_; }

private:
    bool credited_ = false;
    int earnedStars_ = 0;
    int credit_ = 0;
};

}  // namespace prowl
