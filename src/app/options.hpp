#pragma once
// The prowl command line.
#include <optional>
#include <string>
#include <vector>

namespace prowl {

struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    std::optional<long> frames;         // stop after this many frames
    std::string scene = "Splash";
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;  // --content: levels, species and layouts read from here
    std::optional<unsigned long> seed;
    std::optional<std::string> screenshot;
    float screenshotAfter = 1.f;        // seconds of game time
    std::string shotWhen;               // the screenshot also waits for this object to be active
    float shotWait = 600.f;             // real seconds before a screenshot or --press gives up
    int level = 0;                      // 0: as the flow sets it; checked against the level table
    std::string levels;                 // autoplay range, "A-B"
    int loops = 1;                      // autoplay: times through the range, back to the menu between
    bool shop = false;                  // autoplay: buy each animal the stars pay for in the menu
    std::string skill = "expert";       // autoplay: "expert" or "casual"
    std::string press;                  // buttons to tap in order, by label: "GOT IT,ANIMALS"
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool ads = true;                    // --ads off: the house ads never load
    bool fps = false;                   // print the shown frames' times every 5 s and at the end
    bool step = false;                  // --step: driven one command a line, paused in between
    std::string stepFile;               // --step FILE: the commands' file; empty: standard input
    bool help = false;
    bool countLevels = false;           // print the level table's count and exit (for scripts)
    bool verbose = false;               // --verbose: info lines on stderr too
};

// Parses argv; on a bad or unknown flag returns nullopt and fills `error`.
std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* UsageText();
// A plain decimal number, the whole text (no spaces, sign +, hex, inf or nan).
bool ParseDecimal(const std::string& s, double& out);

}  // namespace prowl
