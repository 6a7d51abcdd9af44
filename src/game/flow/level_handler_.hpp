#pragma once
// LevelHandler_: the level's feedback: floating damage and experience numbers, the
// level-completion slider, and the level-1 objective message and quest line.
// One per level scene; others find it by type.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "ui/widgets.hpp"

namespace prowl {

class Pause;

class LevelHandler_ : public Behaviour {
public:
    Ref<GameObject> player_;      // floating texts turn to face it
    Ref<GameObject> demageTxt;    // template; its first child carries a Text
    Ref<GameObject> healthUpTxt;  // template, same shape
    Ref<GameObject> questText;    // carries a Text: the level-1 quest line
    Ref<GameObject> lvlTarget;    // the level's record: carries a LevelTargetController
    Ref<Slider> lvlCompletesSider;  // has a child "PercentageForCompleteion" with a Text

    static constexpr float kFloatingLife = 2.f;  // seconds of game time a floating text lives
    static constexpr const char* kLevel1Objective =
        "Before You Start Your Journey Toward Forest! You Have To Build An House For Yourself And First Of "
        "All You've Need To Collect Some Grass";

    bool tutorial = false;  // the level's tutorial rule: objective message and quest counter

    void Start() override;

    // A floating number at obj, 1 unit up, facing the player, in a random nearly opaque colour.
    void DemageTxt(int demage, GameObject* obj);
    // A floating "+XP" 5 to 9 at obj, 1 unit up, facing the player; powerUp is not shown.
    void HealthTxt(int powerUp, GameObject* obj);
    // "MISS" floating at `obj` from the damage-number template; the copy, or nullptr.
    GameObject* MissTxt(GameObject* obj);
    // Adds incrementCome to the slider's progress and shows it as a whole percentage.
    void LevelCompleteion_Check(int incrementCome);
    // Tutorial level only: the objective panel with the level-1 objective.
    void PerLevel_Objective();
    // Tutorial level only: the quest line "\nkilled/target" of the selected level's record.
    void QuestTextShown();

    int increment() const { return increment_; }

private:
    GameObject* Spawn(const Ref<GameObject>& tmpl, GameObject* obj, const char* what);
    Text* Label(GameObject* copy, const char* what);

    int increment_ = 0;
    Ref<Pause> pause;
};

}  // namespace prowl
