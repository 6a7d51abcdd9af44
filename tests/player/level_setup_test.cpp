/*
 * Checks how a level is set up and how it reports progress, in small scenes built for each test.
 * BuildLevels gives a manager one layout and one start point, to show that it switches on the
 * first and moves the player to the second. BuildFeedback wires a level handler to templates,
 * slider, texts and a pause panel, runs one step and closes the panel. The handler's calls are
 * then checked through the copies in the scene, the labels, the time scale and the log.
 */
#include <gtest/gtest.h>

#include <set>

#include <glm/gtc/quaternion.hpp>

#include "engine/time.hpp"
#include "engine/transform.hpp"
#include "game/flow/level_controller.hpp"
#include "game/flow/level_handler_.hpp"
#include "game/flow/level_manager.hpp"
#include "game/flow/level_target_controller.hpp"
#include "game/levelmenu/pause.hpp"
#include "support/harness.hpp"
#include "ui/widgets.hpp"

namespace prowl::test {
namespace {

glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

struct Levels {
    LevelManager* manager = nullptr;
    GameObject* player = nullptr;
    std::vector<GameObject*> layouts, starts;
};

// A few levels' layouts, all off but the first (as configured), and their start points;
// the manager gets the selected level's (none for a level outside them).
Levels BuildLevels(TestWorld& w, int selected, int levels = 6) {
    Levels l;
    // Must come before the manager is made below, because that is when it takes its level.
    LevelController::SelectedLevel = selected;
    w.Build([&](Scene& s) {
        l.player = s.CreateObject("Player");
        l.player->transform()->localPosition = {-5.f, 0.f, -5.f};
        for (int i = 0; i < levels; ++i) {
            GameObject* layout = s.CreateObject("Level" + std::to_string(i + 1));
            layout->SetActive(i == 0);
            l.layouts.push_back(layout);
            GameObject* start = s.CreateObject("Start" + std::to_string(i + 1));
            // Each start gets its own place and turn, so that a wrong index shows: level 4 has i =
            // 3, hence x = 30 and a yaw of 60 degrees.
            start->transform()->localPosition = {10.f * float(i), 1.f, 3.f};
            start->transform()->localRotation = Yaw(20.f * float(i));
            l.starts.push_back(start);
        }
        l.manager = s.CreateObject("LevelManager")->AddComponent<LevelManager>();
        // For a level outside the range both fields stay null, which is the case the logging test
        // needs.
        if (selected >= 1 && selected <= levels) {
            l.manager->layout = l.layouts[size_t(selected - 1)];
            l.manager->start = l.starts[size_t(selected - 1)];
        }
        l.manager->player_ = l.player;
        // The level is taken when the manager is made, not when it wakes.
        LevelController::SelectedLevel = selected + 1;
    });
    return l;
}

TEST(LevelManager, LevelFourSwitchesOnItsLayoutAndPlacesThePlayer) {
    TestWorld w;
    Levels l = BuildLevels(w, 4);
    // Counted from 0, so level 4 reads as 3.
    EXPECT_EQ(l.manager->level(), 3);
    EXPECT_EQ(l.player->transform()->Position(), glm::vec3(30.f, 1.f, 3.f));
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(l.player->transform()->Rotation(), Yaw(60.f)), 1.f, 1e-5f);
    for (size_t i = 0; i < l.layouts.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // Only the selected layout is switched on; the others keep their configured state.
        EXPECT_EQ(l.layouts[size_t(i)]->activeSelf(), i == 0 || i == 3);
    }
}

TEST(LevelManager, LevelWithoutEntriesIsLoggedAndSurvived) {
    // One level below and one above the six that are built.
    for (int level : {0, 7}) {
        SCOPED_TRACE(level);
        TestWorld w;
        Levels l = BuildLevels(w, level);
        // With no start point the player stays where the scene put it.
        EXPECT_EQ(l.player->transform()->Position(), glm::vec3(-5.f, 0.f, -5.f));
        EXPECT_TRUE(w.Logged("has no start point"));
        EXPECT_TRUE(w.Logged("has no layout"));
        // One more step shows that the manager also gets through a frame without its entries.
        w.Step();
    }
}

struct Feedback {
    LevelHandler_* handler = nullptr;
    Pause* pause = nullptr;
    GameObject* player = nullptr;
    GameObject* prey = nullptr;
    GameObject* damageTemplate = nullptr;
    GameObject* xpTemplate = nullptr;
    Slider* slider = nullptr;
    Text* percent = nullptr;
    Text* quest = nullptr;
    GameObject* objectivePanel = nullptr;
    Text* objective = nullptr;
};

// The label must be child 0: the tests read it from the copies by that index. The template itself
// is parked far below the scene.
GameObject* FloatingTemplate(Scene& s, const char* name, Color color) {
    GameObject* t = s.CreateObject(name);
    t->transform()->localPosition = {0.f, -50.f, 0.f};
    s.CreateObject("Label", t->transform())->AddComponent<Text>()->color = color;
    return t;
}

Feedback BuildFeedback(TestWorld& w, int level) {
    Feedback f;
    LevelController::SelectedLevel = level;
    w.Build([&](Scene& s) {
        f.player = s.CreateObject("Player");
        f.player->transform()->localPosition = {0.f, 0.f, 10.f};
        f.prey = s.CreateObject("Prey");
        f.prey->transform()->localPosition = {4.f, 0.5f, 0.f};
        f.damageTemplate = FloatingTemplate(s, "DamageText", colors::white);
        f.xpTemplate = FloatingTemplate(s, "XpText", colors::green);
        f.slider = s.CreateObject("Completion")->AddComponent<Slider>();
        f.slider->maxValue = 100.f;
        // No field of the handler is set to this label, yet the completion test expects its text
        // to change along with the slider.
        f.percent = s.CreateObject("PercentageForCompleteion", f.slider->transform())->AddComponent<Text>();
        f.quest = s.CreateObject("Quest")->AddComponent<Text>();

        f.pause = s.CreateObject("Pause")->AddComponent<Pause>();
        f.objectivePanel = s.CreateObject("Objective");
        f.objective = s.CreateObject("ObjectiveText")->AddComponent<Text>();
        f.pause->objectivePanel = f.objectivePanel;
        f.pause->objectiveTxt = f.objective;

        f.handler = s.CreateObject("LevelHandler")->AddComponent<LevelHandler_>();
        f.handler->player_ = f.player;
        f.handler->tutorial = level == 1;  // the shipped levels' tutorial is level 1
        f.handler->demageTxt = f.damageTemplate;
        f.handler->healthUpTxt = f.xpTemplate;
        f.handler->questText = f.quest->gameObject();
        f.handler->lvlCompletesSider = f.slider;
        auto* record = s.CreateObject("Target" + std::to_string(level))->AddComponent<LevelTargetController>();
        // Level 1 gives 5 + 1 = 6 to hunt with 2 done, which the quest line shows as 2/6.
        record->enemytype_1 = 5 + level;
        record->killedEnemytype_1 = 2;
        f.handler->lvlTarget = record->gameObject();
    });
    // One step runs before the panel is closed, so the tests begin with the objects already
    // started.
    w.Step(1, 0.02f);
    f.pause->MyObjective_Off();  // the level runs
    return f;
}

// The copies of a floating-text template now in the scene.
std::vector<GameObject*> Copies(TestWorld& w, const GameObject* tmpl) {
    std::vector<GameObject*> out;
    // A copy is a root object whose name begins with the template's; rfind with position 0 matches
    // at the start alone. Two templates in one scene must therefore not have names where one
    // begins the other.
    for (GameObject* g : w.scene().Objects())
        if (g != tmpl && g->name.rfind(tmpl->name, 0) == 0 && !g->transform()->parent()) out.push_back(g);
    return out;
}

TEST(LevelHandler, DemageTxtShowsTheNumberUpAboveFacingThePlayerForTwoSeconds) {
    TestWorld w;
    Feedback f = BuildFeedback(w, 3);
    // Zero is tried as well, since it must still be shown as a number.
    for (int damage : {-85, 0}) {
        SCOPED_TRACE(damage);
        f.handler->DemageTxt(damage, f.prey);
        auto copies = Copies(w, f.damageTemplate);
        ASSERT_EQ(copies.size(), 1u);
        GameObject* copy = copies[0];
        Text* label = copy->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
        EXPECT_EQ(label->text, std::to_string(damage));
        // One unit above the prey, which stands at y = 0.5.
        EXPECT_EQ(copy->transform()->Position(), glm::vec3(4.f, 1.5f, 0.f));
        // The facing is worked out from the prey's own position, not from the raised text: (-4,
        // -0.5, 10) before scaling to length 1.
        glm::vec3 toPlayer = glm::normalize(f.player->transform()->Position() - glm::vec3(4.f, 0.5f, 0.f));
        EXPECT_NEAR(glm::dot(copy->transform()->Forward(), toPlayer), 1.f, 1e-4f);
        // 1.9 s and then 0.2 s more put the end of the text between 1.9 and 2.1 s. The scene is
        // then empty of copies again, as the next round's count of one requires.
        w.StepSeconds(1.9f, 0.02f);
        EXPECT_EQ(Copies(w, f.damageTemplate).size(), 1u);
        w.StepSeconds(0.2f, 0.02f);
        EXPECT_TRUE(Copies(w, f.damageTemplate).empty());
    }
}

TEST(LevelHandler, DemageTxtColourIsRandomAndNearlyOpaque) {
    TestWorld w;
    Feedback f = BuildFeedback(w, 3);
    std::set<int> reds;
    for (int i = 0; i < 200; ++i) {
        f.handler->DemageTxt(-5, f.prey);
        for (GameObject* copy : Copies(w, f.damageTemplate)) {
            Color c = copy->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->color;
            int a = int(std::lround(c.a * 255.f));
            EXPECT_GE(a, 250);
            EXPECT_LE(a, 254);
            EXPECT_LE(int(std::lround(c.r * 255.f)), 254);
            reds.insert(int(std::lround(c.r * 255.f)));
            // Removed by hand, and followed by a step, so that the next round does not meet this
            // copy again.
            Destroy(copy);
        }
        w.Step();
    }
    // 200 even draws from 255 values would give about 139 different ones, so 50 leaves ample room
    // for chance while still catching a fixed colour.
    EXPECT_GT(reds.size(), 50u);
}

TEST(LevelHandler, HealthTxtShowsXpFiveToNine) {
    TestWorld w;
    Feedback f = BuildFeedback(w, 3);
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        // The 1000 has no effect on the text, which stays between 5 and 9.
        f.handler->HealthTxt(1000, f.prey);
        for (GameObject* copy : Copies(w, f.xpTemplate)) {
            Text* label = copy->transform()->GetChild(0)->gameObject()->GetComponent<Text>();
            seen.insert(label->text);
            // Unlike the damage text, this one keeps the template's colour.
            EXPECT_EQ(label->color, colors::green);
            EXPECT_EQ(copy->transform()->Position().y, 1.5f);
            Destroy(copy);
        }
        w.Step();
    }
    // All five texts must turn up. With even draws, the chance that 100 rounds miss one is about
    // one in a billion.
    EXPECT_EQ(seen, (std::set<std::string>{"+XP5", "+XP6", "+XP7", "+XP8", "+XP9"}));
}

TEST(LevelHandler, FloatingTextWithoutTemplateOrTargetIsSurvived) {
    TestWorld w;
    Feedback f = BuildFeedback(w, 3);
    f.handler->DemageTxt(-10, nullptr);
    f.handler->demageTxt = nullptr;
    f.handler->DemageTxt(-10, f.prey);
    // A template without a label still floats and goes.
    Destroy(f.xpTemplate->transform()->GetChild(0)->gameObject());
    // Lets the destroyed label leave the template before a copy is made from it.
    w.Step();
    f.handler->HealthTxt(1, f.prey);
    EXPECT_EQ(Copies(w, f.xpTemplate).size(), 1u);
    EXPECT_TRUE(w.Logged("no object to show it at"));
    EXPECT_TRUE(w.Logged("no template"));
    EXPECT_TRUE(w.Logged("has no Text"));
    w.StepSeconds(2.1f, 0.02f);
    EXPECT_TRUE(Copies(w, f.xpTemplate).empty());
}

TEST(LevelHandler, CompletionSliderAndItsPercentage) {
    TestWorld w;
    Feedback f = BuildFeedback(w, 3);
    w.Step(1, 0.02f);  // a frame of 0.02 s of game time
    f.handler->LevelCompleteion_Check(25);
    // The slider gets the amount plus a share for the frame time, 25 + 0.5 = 25.5, while the label
    // shows 25.
    EXPECT_FLOAT_EQ(f.slider->value(), 25.f + 25.f * 0.02f);
    EXPECT_EQ(f.percent->text, "hunt 25%");
    f.handler->LevelCompleteion_Check(100);
    // 25 and 100 add up to more than the maximum, so slider and label stop at 100, but increment()
    // keeps the full sum of 125.
    EXPECT_EQ(f.slider->value(), 100.f);
    EXPECT_EQ(f.percent->text, "hunt 100%");
    EXPECT_EQ(f.handler->increment(), 125);

    // No percentage can be taken of a maximum of 0, so the label keeps its last text and a message
    // is logged.
    f.slider->maxValue = 0.f;
    f.handler->LevelCompleteion_Check(1);
    EXPECT_EQ(f.percent->text, "hunt 100%");
    EXPECT_TRUE(w.Logged("maximum is not above 0"));
}

TEST(LevelHandler, ObjectiveAndQuestLineOnLevelOneOnly) {
    {
        TestWorld w;
        Feedback f = BuildFeedback(w, 1);
        f.handler->PerLevel_Objective();
        // BuildFeedback closed this panel, so it is the call that opened it and stopped the time.
        EXPECT_TRUE(f.objectivePanel->activeSelf());
        EXPECT_EQ(Time::timeScale, 0.f);
        EXPECT_EQ(f.objective->text, LevelHandler_::kLevel1Objective);
        f.handler->QuestTextShown();
        EXPECT_EQ(f.quest->text, "\nquest 2/6");
    }
    {
        TestWorld w;
        Feedback f = BuildFeedback(w, 2);
        const std::string before = f.objective->text;
        // A known text, so that the check below can tell that the quest line was left alone.
        f.quest->text = "quest";
        f.handler->PerLevel_Objective();
        f.handler->QuestTextShown();
        EXPECT_FALSE(f.objectivePanel->activeSelf());
        EXPECT_EQ(Time::timeScale, 1.f);
        EXPECT_EQ(f.objective->text, before);
        EXPECT_EQ(f.quest->text, "quest");
    }
}

}  // namespace
}  // namespace prowl::test
