/*
 * Reads one text line into a StepCommand. The line is split into words, the first word picks a row
 * of the verb table, and the row's kind decides which of the others are read as keys, pixels,
 * seconds or free text. The helpers write their reason into the shared error string, and the &&
 * chains stop at the first failure, so the reason returned is that of the first bad word.
 */
#include "app/step/step_command.hpp"

#include <cmath>
#include <sstream>

#include "app/options.hpp"
#include "app/step/key_names.hpp"

namespace prowl {

namespace {
using Kind = StepCommand::Kind;

struct Verb {
    const char* name;
    Kind kind;
    const char* usage;
};
constexpr Verb kVerbs[] = {
    {"hold", Kind::Hold, "hold KEYS SECONDS"},   {"tap", Kind::Tap, "tap KEYS"},
    {"touch", Kind::Touch, "touch X Y SECONDS"}, {"drag", Kind::Drag, "drag X1 Y1 X2 Y2 SECONDS"},
    {"press", Kind::Press, "press LABEL"},       {"wait", Kind::Wait, "wait SECONDS"},
    {"look", Kind::Look, "look"},                {"shot", Kind::Shot, "shot FILE"},
    {"quit", Kind::Quit, "quit"},
};

std::vector<std::string> Words(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Both ends are allowed, so 0 and 60 pass. The message spells the limit out and has to change
// together with kMaxSeconds.
bool Seconds(const std::string& s, float& out, std::string& error) {
    double v = 0;
    if (!ParseDecimal(s, v) || !std::isfinite(v)) {
        error = "'" + s + "' is not a number of seconds";
        return false;
    }
    if (v < 0 || v > double(StepCommand::kMaxSeconds)) {
        error = "seconds must be from 0 to 60, not " + s;
        return false;
    }
    out = float(v);
    return true;
}

// Negative and fractional positions pass here, since the size of the window is not known at this
// point.
bool Pixel(const std::string& s, float& out, std::string& error) {
    double v = 0;
    if (!ParseDecimal(s, v) || !std::isfinite(v) || std::fabs(v) > 1e6) {
        error = "'" + s + "' is not a window position in pixels";
        return false;
    }
    out = float(v);
    return true;
}

// Reads words[first] up to but not including words[end]. "W+J Space" gives three keys in that
// order, and repeats are kept. An empty name between two plus signs, as in "W++J", is refused as
// an unknown key, while a plus at the end of a word adds nothing.
bool Keys(const std::vector<std::string>& words, size_t first, size_t end, std::vector<KeyCode>& keys,
          std::string& error) {
    for (size_t i = first; i < end; ++i) {
        std::istringstream parts(words[i]);
        for (std::string name; std::getline(parts, name, '+');) {
            std::optional<KeyCode> k = KeyByName(name);
            if (!k) {
                error = "unknown key '" + name + "'";
                return false;
            }
            keys.push_back(*k);
        }
    }
    if (keys.empty()) error = "no key named";
    return !keys.empty();
}

// The rest of the line after the verb, spaces inside kept.
std::string Rest(std::string_view line, const std::string& verb) {
    // The verb is the line's first word, so the first match is the verb itself even when the label
    // repeats it: "press press me" gives "press me".
    std::string_view rest = line.substr(line.find(verb) + verb.size());
    const auto a = rest.find_first_not_of(" \t");
    const auto b = rest.find_last_not_of(" \t\r");
    return a == std::string_view::npos ? std::string() : std::string(rest.substr(a, b - a + 1));
}
}  // namespace

std::optional<StepCommand> ParseStepCommand(std::string_view line, std::string& error) {
    const std::vector<std::string> w = Words(line);
    if (w.empty()) {
        error = "empty command";
        return std::nullopt;
    }
    const Verb* verb = nullptr;
    for (const Verb& v : kVerbs)
        if (w[0] == v.name) verb = &v;
    if (!verb) {
        error = "unknown command '" + w[0] + "' (hold, tap, touch, drag, press, wait, look, shot, quit)";
        return std::nullopt;
    }
    StepCommand c;
    c.kind = verb->kind;
    const size_t n = w.size();
    auto arity = [&](size_t want) {
        if (n == want) return true;
        error = std::string("usage: ") + verb->usage;
        return false;
    };
    bool ok = true;
    switch (c.kind) {
    case Kind::Hold:
        // With fewer than three words arity(3) must fail, and it is called for the usage message
        // it writes. "hold W Shift 0.5" has n = 4, so words 1 and 2 are keys and word 3 is the
        // time.
        ok = n >= 3 || arity(3);
        ok = ok && Keys(w, 1, n - 1, c.keys, error) && Seconds(w[n - 1], c.seconds, error);
        break;
    case Kind::Tap: ok = (n >= 2 || arity(2)) && Keys(w, 1, n, c.keys, error); break;
    case Kind::Touch:
        ok = arity(4) && Pixel(w[1], c.from.x, error) && Pixel(w[2], c.from.y, error) && Seconds(w[3], c.seconds, error);
        break;
    case Kind::Drag:
        ok = arity(6) && Pixel(w[1], c.from.x, error) && Pixel(w[2], c.from.y, error) && Pixel(w[3], c.to.x, error) &&
             Pixel(w[4], c.to.y, error) && Seconds(w[5], c.seconds, error);
        break;
    case Kind::Wait: ok = arity(2) && Seconds(w[1], c.seconds, error); break;
    case Kind::Press:
    case Kind::Shot:
        ok = n >= 2 || arity(2);
        // Taken from the raw line, not from the words, so a label or file name keeps its inner
        // spaces as typed.
        if (ok) c.text = Rest(line, w[0]);
        break;
    case Kind::Look:
    case Kind::Quit: ok = arity(1); break;
    }
    if (!ok) return std::nullopt;
    return c;
}

}  // namespace prowl
