/*
 * Reads the command line once from left to right into an AppOptions. Plain switches are looked up
 * in a table; the other options take their value from the next argument and check it on the spot.
 * Rules between options wait until the loop is over, so their order on the command line does not
 * matter. The first failure ends parsing with a message in error and no options, and an option
 * given twice keeps its last value.
 */
#include "app/options.hpp"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace prowl {

const char* UsageText() {
    return "usage: prowl [options]\n"
           "  --help               show this text\n"
           "  --headless           no window and no sound; fixed 1/60 s frames, as fast as possible\n"
           "  --fps                print the window's frame times (mean, slowest 1%) every 5 s and at the end\n"
           "  --frames N           stop after N frames\n"
           "  --scene NAME         start in scene NAME (Splash, MainMenu, GamePlay, GamePlay_freeMood)\n"
           "  --level N            level to play when starting in GamePlay (1 to the level table's count)\n"
           "  --autoplay           let the bot play through the input layer\n"
           "  --levels A-B         levels the bot plays (default: every level)\n"
           "  --loops N            the bot plays the levels N times, back to the menu between (default 1)\n"
           "  --shop               the bot buys each animal the stars pay for, in the menu\n"
           "  --skill expert|casual  how the bot plays: expert (default) or casual, as a new player\n"
           "  --press A,B          tap the on-screen buttons labelled A, then B (for screenshots)\n"
           "  --screenshot FILE    save a PNG of the frame after --after seconds, then exit\n"
           "  --after SECONDS      game time before the screenshot (default 1)\n"
           "  --shot-when NAME     the screenshot also waits until an object named NAME is shown\n"
           "  --shot-wait SECONDS  real time to wait for the screenshot or a --press button before\n"
           "                       giving up with exit status 1 (default 600)\n"
           "  --step [FILE]        paused; one command a line from FILE or standard input, one line\n"
           "                       of JSON back on standard output for each (see the README)\n"
           "  --size WxH           window size (default 1280x720)\n"
           "  --fullscreen         start full screen\n"
           "  --ads on|off         show the house ads (default on)\n"
           "  --data-dir DIR       where the stored settings live\n"
           "  --content DIR        read levels.json, species.json and ui/*.json from DIR where it has them\n"
           "  --count-levels       print the number of levels in the level table, then exit\n"
           "  --seed N             seed the random numbers\n"
           "  --verbose            print the info lines too (default: warnings and errors)\n";
}

bool ParseDecimal(const std::string& s, double& out) {
    // Plain decimal only (the web's C++ library has no from_chars for floats): strtod
    // alone would also take spaces, a plus sign, hex, "inf" and "nan".
    if (s.empty() || s.find_first_not_of("0123456789.eE-") != std::string::npos) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    double v = std::strtod(s.c_str(), &end);
    // Text can pass the character filter and still not be one number: for "1-2" strtod stops after
    // the "1", so end falls short of the end. "1e999" reads to the end but overflows, which ERANGE
    // catches.
    if (errno == ERANGE || end != s.c_str() + s.size()) return false;
    out = v;
    return true;
}

namespace {
constexpr float kMaxWait = 3600.f;  // seconds; every wait of a run has a bound

// The whole text is the number: no trailing junk, no leading space or plus sign.
template <class T>
bool Num(const std::string& s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!ParseDecimal(s, v)) return false;
        // The cast may narrow: 1e300 fits a double but not a float, so the options that take
        // seconds check the result for being finite and in range.
        out = T(v);
        return true;
    } else {
        // The type of out sets the limits. A minus sign is read for signed types alone, so "-1"
        // fails for the unsigned seed but parses for --level, whose own check then refuses it. A
        // number too large for the type is an error and does not wrap.
        auto r = std::from_chars(s.data(), s.data() + s.size(), out);
        return r.ec == std::errc() && r.ptr == s.data() + s.size();
    }
}

// Options that take no value and set one switch.
struct Switch {
    const char* name;
    // A pointer to member, so one loop can set whichever field the matching row names.
    bool AppOptions::*field;
};
// A new switch needs a bool in AppOptions and a row here; two names may share a field, as --help
// and -h do.
constexpr Switch kSwitches[] = {
    {"--help", &AppOptions::help},         {"-h", &AppOptions::help},     {"--verbose", &AppOptions::verbose},
    {"--headless", &AppOptions::headless}, {"--autoplay", &AppOptions::autoplay}, {"--shop", &AppOptions::shop},
    {"--fullscreen", &AppOptions::fullscreen}, {"--fps", &AppOptions::fps},
    {"--count-levels", &AppOptions::countLevels},
};

bool SetSwitch(const std::string& a, AppOptions& o) {
    for (const Switch& s : kSwitches)
        if (a == s.name) {
            o.*s.field = true;
            return true;
        }
    return false;
}

// Flags that only the bot reads would be ignored without a word.
bool BotFlagsWithoutBot(const AppOptions& o, bool skillGiven, std::string& error) {
    // True means the options are refused. "--loops 3" alone is an error, while with --autoplay the
    // first test lets it through.
    if (o.autoplay || (o.levels.empty() && !o.shop && o.loops == 1 && !skillGiven)) return false;
    error = "--levels, --loops, --shop and --skill are for --autoplay";
    return true;
}
}  // namespace

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    // Spelling out a default, as in "--skill expert", would look the same as leaving the option
    // out, so these remember that it was there.
    bool skillGiven = false, afterGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        // The reference stays on the option's own name after value() has moved i on, so messages
        // still name the option.
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Takes the next argument whatever it looks like: "--scene --headless" makes
            // "--headless" the scene name. Moving i here keeps the loop from reading the value as
            // an option.
            out = args[++i];
            return true;
        };
        std::string v;
        // --help does not end parsing: a bad option after it still gives an error.
        if (SetSwitch(a, o)) continue;
        if (a == "--frames") {
            long n = 0;
            // value() has already filled error when the argument is missing, and the empty() test
            // keeps that message. This relies on the caller passing in an empty error.
            if (!value(v) || !Num(v, n) || n < 0) { if (error.empty()) error = "--frames needs a count"; return std::nullopt; }
            o.frames = n;
        } else if (a == "--scene") {
            if (!value(o.scene)) return std::nullopt;
        } else if (a == "--level") {
            // Just the lower bound is checked; the level table's count is not known here.
            if (!value(v) || !Num(v, o.level) || o.level < 1) { if (error.empty()) error = "--level needs a level number"; return std::nullopt; }
        } else if (a == "--ads") {
            if (!value(v) || (v != "on" && v != "off")) { if (error.empty()) error = "--ads needs on or off"; return std::nullopt; }
            o.ads = v == "on";
        } else if (a == "--step") {
            o.step = true;
            // The file is optional, so the next argument is taken only if it is not empty and does
            // not start with a dash: in "--step --seed 5", --seed stays an option of its own.
            if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') o.stepFile = args[++i];
        } else if (a == "--shot-when") {
            if (!value(o.shotWhen)) return std::nullopt;
        } else if (a == "--press") {
            if (!value(o.press)) return std::nullopt;
        } else if (a == "--levels") {
            // Kept as text, because ParseLevelRange needs the last level's number to check it.
            if (!value(o.levels)) return std::nullopt;
        } else if (a == "--skill") {
            if (!value(v) || (v != "expert" && v != "casual")) { if (error.empty()) error = "--skill needs expert or casual"; return std::nullopt; }
            o.skill = v;
            skillGiven = true;
        } else if (a == "--loops") {
            if (!value(v) || !Num(v, o.loops) || o.loops < 1) { if (error.empty()) error = "--loops needs a count of 1 or more"; return std::nullopt; }
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // value() accepts an empty argument, so an empty name has to be refused separately.
            if (v.empty()) { error = "--data-dir needs a directory, not an empty name"; return std::nullopt; }
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) { error = "--content needs a directory, not an empty name"; return std::nullopt; }
            o.contentDir = v;
        } else if (a == "--seed") {
            unsigned long n = 0;
            if (!value(v) || !Num(v, n)) { if (error.empty()) error = "--seed needs a number"; return std::nullopt; }
            o.seed = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--after") {
            if (!value(v) || !Num(v, o.screenshotAfter) || !std::isfinite(o.screenshotAfter) ||
                o.screenshotAfter < 0 || o.screenshotAfter > kMaxWait) {
                if (error.empty()) error = "--after needs seconds from 0 to 3600";
                return std::nullopt;
            }
            afterGiven = true;
        } else if (a == "--shot-wait") {
            // Zero is refused here although --after takes it; both accept 3600 itself.
            if (!value(v) || !Num(v, o.shotWait) || !std::isfinite(o.shotWait) || o.shotWait <= 0 ||
                o.shotWait > kMaxWait) {
                if (error.empty()) error = "--shot-wait needs seconds above 0, at most 3600";
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            // Splits at the first lower-case x: "1280x720" gives 1280 and 720, while "800x600x2"
            // fails on "600x2". The npos test must come first, as npos + 1 wraps to 0.
            if (x == std::string::npos || !Num(v.substr(0, x), o.width) || !Num(v.substr(x + 1), o.height) ||
                o.width < 64 || o.height < 64) { error = "--size needs WxH"; return std::nullopt; }
        } else {
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop because --autoplay may follow the flags that need it, as in "--levels
    // 1-3 --autoplay".
    if (BotFlagsWithoutBot(o, skillGiven, error)) return std::nullopt;
    if (afterGiven && !o.screenshot) {
        error = "--after is for --screenshot";
        return std::nullopt;
    }
    if (o.step && (o.autoplay || o.screenshot || !o.press.empty() || o.frames || o.fps)) {
        error = "--step drives the game alone: leave out --autoplay, --screenshot, --press, --frames and --fps";
        return std::nullopt;
    }
    return o;
}

}  // namespace prowl
