// The step protocol run as the game runs it: the prowl binary with --step FILE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "support/run_prowl.hpp"

namespace prowl {
namespace {

using test::ProwlDir;
using test::ProwlRun;
using Json = nlohmann::json;

// A short hunt: the objective panel closed, a walk, a turn, a sprint, a bite, a finger on
// the screen, the joystick dragged.
constexpr const char* kSession =
    "wait 0.1\npress PLAY\nhold W 1\nhold W D 0.5\nhold W Shift 2\ntap J\nwait 0.5\n"
    "drag 300 300 500 300 0.4\ndrag 180 540 180 470 0.6\ntouch 640 360 0.3\nlook\n";

ProwlRun Step(const ProwlDir& dir, const std::string& commands, std::vector<std::string> args) {
    const std::string file = (dir.path() / "commands.txt").string();
    std::ofstream(file) << commands;
    args.insert(args.begin(), {"--step", file});
    return dir.Run(args);
}

std::vector<Json> Answers(const ProwlRun& run) {
    std::vector<Json> out;
    for (const std::string& l : run.Lines()) out.push_back(Json::parse(l, nullptr, false));
    return out;
}

TEST(StepSession, SameCommandsSameAnswersHeadlessOrWindowed) {
    ProwlDir a, b, c;
    const std::vector<std::string> level = {"--scene", "GamePlay", "--level", "3", "--seed", "7"};
    std::vector<std::string> headless = level;
    headless.push_back("--headless");
    ProwlRun first = Step(a, kSession, headless);
    ProwlRun second = Step(b, kSession, headless);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(first.Lines().size(), 11u);
    EXPECT_EQ(first.out, second.out);
    const std::vector<Json> answers = Answers(first);
    for (const Json& j : answers) EXPECT_FALSE(j.is_discarded() || j.contains("error")) << j.dump();
    // The session did something: time went on at the fixed step and the cat moved.
    // 5.32 s of commands and one frame before the objective panel stops time.
    EXPECT_NEAR(answers.back()["time"].get<double>(), 5.34, 0.001);
    EXPECT_NE(answers[1]["position"], answers.back()["position"]);
    // Keys are let go after their command: through the bite and the wait the cat stands.
    for (int axis : {0, 2})
        EXPECT_NEAR(answers[6]["position"][axis].get<double>(), answers[5]["position"][axis].get<double>(), 0.05);

    // Drawing changes nothing: an offscreen window answers byte for byte the same.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ProwlRun windowed = Step(c, kSession, level);
    ASSERT_EQ(windowed.exitCode, 0);
    EXPECT_EQ(first.out, windowed.out);
}

TEST(StepSession, BadLinesAnswerAnErrorAndChangeNothing) {
    const char* bad[] = {
        "fly 3",               // unknown command
        "wait 1.2.3",          // bad number
        "wait -0.5",           // negative time
        "hold W 61",           // over the 60 s cap
        "hold W Hyper 1",      // unknown key (W is not held either)
        "press NO SUCH BUTTON",
        "touch 5000 10 1",     // outside the window
        "drag 10 10 10 -1 1",
        "shot /tmp/x.png",     // headless: no picture to take
    };
    std::string commands = "wait 0.1\npress PLAY\nhold W 0.5\nlook\n";
    for (const char* line : bad) commands += std::string(line) + "\nlook\n";
    ProwlDir dir;
    ProwlRun run = Step(dir, commands, {"--headless", "--scene", "GamePlay", "--level", "2"});
    ASSERT_EQ(run.exitCode, 0);
    const std::vector<Json> answers = Answers(run);
    ASSERT_EQ(answers.size(), 4 + 2 * std::size(bad));
    const Json& before = answers[3];
    for (size_t i = 0; i < std::size(bad); ++i) {
        const Json& error = answers[4 + 2 * i];
        ASSERT_TRUE(error.contains("error")) << bad[i] << " -> " << error.dump();
        EXPECT_EQ(error.size(), 1u) << bad[i];
        EXPECT_EQ(answers[5 + 2 * i], before) << "after " << bad[i];
    }
}

TEST(StepSession, EndOfInputQuitsCleanlyAndKeepsProgress) {
    ProwlDir dir;
    // The menu stores that its privacy notice was shown when it opens; the end of input writes it.
    ProwlRun run = Step(dir, "# a comment, no answer\n\nwait 3\n", {"--headless", "--scene", "MainMenu"});
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.Lines().size(), 1u);
    std::ifstream prefs(dir.path() / "data" / "prefs.json");
    std::stringstream text;
    text << prefs.rdbuf();
    EXPECT_NE(text.str().find("\"Policy\""), std::string::npos) << text.str();

    ProwlRun quit = Step(dir, "quit\nwait 1\n", {"--headless", "--scene", "MainMenu"});
    EXPECT_EQ(quit.exitCode, 0);
    ASSERT_EQ(quit.Lines().size(), 1u);
    EXPECT_TRUE(Json::parse(quit.Lines()[0])["quit"].get<bool>());
}

// The README's example session (the block after "<!-- step session -->"), run as written.
TEST(StepSession, TheReadmeExampleRuns) {
    std::ifstream readme(std::string(PROWL_DATA_DIR) + "/../README.md");
    std::stringstream text;
    text << readme.rdbuf();
    const std::string all = text.str();
    const auto mark = all.find("<!-- step session -->");
    ASSERT_NE(mark, std::string::npos);
    const auto open = all.find("```\n", mark);
    const auto close = all.find("```\n", open + 4);
    ASSERT_NE(close, std::string::npos);
    std::istringstream block(all.substr(open + 4, close - open - 4));
    std::string args, commands, line;
    std::getline(block, args);  // "$ prowl ARGS"
    std::vector<bool> shownErrors;  // per answer shown: whether it is an error
    while (std::getline(block, line)) {
        if (line.rfind("> ", 0) == 0) commands += line.substr(2) + "\n";
        else if (line.rfind("{", 0) == 0) shownErrors.push_back(line.rfind("{\"error\"", 0) == 0);
    }
    ASSERT_EQ(args.rfind("$ prowl --step ", 0), 0u) << args;
    std::istringstream words(args.substr(15));
    std::vector<std::string> argv;
    for (std::string w; words >> w;) argv.push_back(w);
    ProwlDir dir;
    ProwlRun run = Step(dir, commands, argv);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<Json> answers = Answers(run);
    ASSERT_EQ(answers.size(), shownErrors.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        EXPECT_FALSE(answers[i].is_discarded());
        EXPECT_EQ(answers[i].contains("error"), shownErrors[i]) << answers[i].dump();
    }
}

}  // namespace
}  // namespace prowl
