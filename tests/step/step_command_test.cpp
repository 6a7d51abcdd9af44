/*
 * Checks how one line of text becomes a StepCommand, how seconds become whole frames and how key
 * names are looked up. The parser signals failure with an empty result and puts the reason in the
 * caller's string, so one table holds accepted lines and another the refused ones with their
 * reasons. Nothing here runs a session or opens a window.
 */
#include <gtest/gtest.h>

#include "app/step/key_names.hpp"
#include "app/step/step_command.hpp"
#include "app/step/step_session.hpp"

namespace prowl {
namespace {

using Kind = StepCommand::Kind;

struct Good {
    const char* line;
    Kind kind;
    std::vector<KeyCode> keys;
    float seconds;
    std::string text;
};

TEST(StepCommand, ReadsEachCommand) {
    // Keys may be joined by spaces or plus signs. hold ends in its seconds, but tap takes no time,
    // so the 2 in "tap Esc 2" is the key Alpha2. The label after press keeps its inner spaces and
    // loses the outer ones.
    const Good cases[] = {
        {"hold W 0.25", Kind::Hold, {KeyCode::W}, 0.25f, ""},
        {"hold w shift 1", Kind::Hold, {KeyCode::W, KeyCode::LeftShift}, 1.f, ""},
        {"hold W+D+Space 60", Kind::Hold, {KeyCode::W, KeyCode::D, KeyCode::Space}, 60.f, ""},
        {"  tap J  ", Kind::Tap, {KeyCode::J}, 0.f, ""},
        {"tap Esc 2", Kind::Tap, {KeyCode::Escape, KeyCode::Alpha2}, 0.f, ""},
        {"wait 0", Kind::Wait, {}, 0.f, ""},
        {"press  NEXT   LEVEL ", Kind::Press, {}, 0.f, "NEXT   LEVEL"},
        {"shot /tmp/a b.png", Kind::Shot, {}, 0.f, "/tmp/a b.png"},
        {"look", Kind::Look, {}, 0.f, ""},
        {"quit", Kind::Quit, {}, 0.f, ""},
    };
    for (const Good& g : cases) {
        std::string error;
        auto c = ParseStepCommand(g.line, error);
        // Stops the test on a refused line, since the checks below read through c.
        ASSERT_TRUE(c) << g.line << ": " << error;
        EXPECT_EQ(c->kind, g.kind) << g.line;
        EXPECT_EQ(c->keys, g.keys) << g.line;
        EXPECT_FLOAT_EQ(c->seconds, g.seconds) << g.line;
        EXPECT_EQ(c->text, g.text) << g.line;
    }
    std::string error;
    auto drag = ParseStepCommand("drag 10 20.5 30 40 0.5", error);
    ASSERT_TRUE(drag);
    EXPECT_EQ(drag->from, glm::vec2(10.f, 20.5f));
    EXPECT_EQ(drag->to, glm::vec2(30.f, 40.f));
}

TEST(StepCommand, RefusesBadLinesWithAReason) {
    // A reason need only be part of the message. 60 is accepted above and 60.01 refused here, so
    // the cap is inclusive; 1e400 is too big for a double and counts as not a number, not as out
    // of range.
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty"},
        {"jump", "unknown command 'jump'"},
        {"HOLD W 1", "unknown command"},  // verbs are lower case, as documented
        {"hold W", "usage: hold KEYS SECONDS"},
        {"hold 1", "usage"},
        {"hold Q9 1", "unknown key 'Q9'"},
        {"hold W++D 1", "unknown key ''"},
        {"hold W -1", "from 0 to 60"},
        {"hold W 60.01", "from 0 to 60"},
        {"wait 1e400", "not a number"},
        {"wait nan", "not a number"},
        {"wait inf", "not a number"},
        {"wait +1", "not a number"},
        {"wait 0x10", "not a number"},
        {"wait 1 2", "usage: wait SECONDS"},
        {"tap", "usage: tap KEYS"},
        {"touch 1 2", "usage: touch X Y SECONDS"},
        {"touch a 2 1", "not a window position"},
        {"drag 1 2 3 4", "usage: drag"},
        {"press", "usage: press LABEL"},
        {"shot", "usage: shot FILE"},
        {"look now", "usage: look"},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        EXPECT_FALSE(ParseStepCommand(line, error)) << line;
        EXPECT_NE(error.find(reason), std::string::npos) << line << " -> " << error;
    }
}

// A step is 0.02 s, so 60 s makes 3000 frames; 0.009 s is 0.45 of a step and rounds down to none.
TEST(StepCommand, FramesAreWholeFixedSteps) {
    EXPECT_EQ(StepSession::Frames(0.25f), 13);  // 12.5 rounds up
    EXPECT_EQ(StepSession::Frames(0.f), 0);
    EXPECT_EQ(StepSession::Frames(60.f), 3000);
    EXPECT_EQ(StepSession::Frames(0.009f), 0);
}

TEST(KeyNames, TheKeyboardsNames) {
    EXPECT_EQ(KeyByName("shift"), KeyCode::LeftShift);
    EXPECT_EQ(KeyByName("RShift"), KeyCode::RightShift);
    EXPECT_EQ(KeyByName("space"), KeyCode::Space);
    EXPECT_EQ(KeyByName("0"), KeyCode::Alpha0);
    EXPECT_EQ(KeyByName("z"), KeyCode::Z);
    EXPECT_EQ(KeyByName("Up"), KeyCode::UpArrow);
    // A name must match whole; otherwise the result is empty rather than the nearest key.
    EXPECT_FALSE(KeyByName("Left Shift"));
    EXPECT_FALSE(KeyByName("WW"));
    EXPECT_FALSE(KeyByName(""));
}

}  // namespace
}  // namespace prowl
