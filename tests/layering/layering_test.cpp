// The layers of src/ and their order: an include may only run down the order (or stay inside
// its own layer), never up and never across to a sibling on the same row; each library's CMake
// link line names exactly the layers its sources include.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace prowl::test {
namespace {

namespace fs = std::filesystem;

// Row in the order, top first: app > scenes > game > content > packages >
// {physics, render, ui, sound} > engine. render/gl is render's drawing library, on render's row.
const std::map<std::string, int> kRows = {
    {"app", 7},     {"scenes", 6}, {"game", 5},   {"content", 4},   {"packages", 3}, {"physics", 2},
    {"render", 2},  {"ui", 2},     {"sound", 2},  {"render/gl", 2}, {"engine", 1},
};

// The library each layer folder builds.
const std::map<std::string, std::string> kLibraries = {
    {"app", "prowl_app"},       {"scenes", "prowl_scenes"},   {"game", "prowl_game"}, {"content", "prowl_content"},
    {"packages", "prowl_packages"}, {"physics", "prowl_physics"}, {"render", "prowl_render"}, {"ui", "prowl_ui"},
    {"sound", "prowl_sound"},   {"render/gl", "prowl_gl"},    {"engine", "prowl_engine"},
};

// Why `from` may not include `to`; nothing when it may.
std::optional<std::string> Against(const std::string& from, const std::string& to) {
    if (from == to) return std::nullopt;
    if (from == "render/gl" && to == "render") return std::nullopt;  // the drawing library on its layer
    const int a = kRows.at(from), b = kRows.at(to);
    if (b > a) return "runs up the order";
    if (b == a) return "crosses to a sibling on the same row";
    return std::nullopt;
}

TEST(LayerRule, AllowsDownAndInsideOnly) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const Case cases[] = {
        {"app", "scenes", true},       {"app", "engine", true},      {"scenes", "game", true},
        {"game", "content", true},     {"content", "packages", true}, {"content", "render", true},
        {"packages", "sound", true},   {"render/gl", "render", true}, {"ui", "ui", true},
        {"engine", "physics", false},  {"render", "ui", false},      {"render/gl", "ui", false},
        {"physics", "sound", false},   {"packages", "content", false}, {"content", "game", false},
        {"game", "scenes", false},     {"render", "render/gl", false}, {"scenes", "app", false},
    };
    for (const Case& c : cases) EXPECT_EQ(!Against(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The layer a path under src/ belongs to ("render/gl/x.cpp" -> "render/gl").
std::string LayerOf(const fs::path& relative) {
    auto it = relative.begin();
    std::string top = it->string();
    if (top == "render" && ++it != relative.end() && it->string() == "gl" && std::next(it) != relative.end())
        return "render/gl";
    return top;
}

struct Include {
    fs::path file;  // relative to src/
    int line;
    std::string path;
};

std::vector<Include> Includes(const fs::path& src) {
    static const std::regex kInclude(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".hpp" && ext != ".h" && ext != ".inc")) continue;
        std::istringstream lines(Slurp(e.path()));
        std::string line;
        for (int n = 1; std::getline(lines, line); ++n) {
            std::smatch m;
            if (std::regex_search(line, m, kInclude)) out.push_back({fs::relative(e.path(), src), n, m[1]});
        }
    }
    return out;
}

// The layer a quoted include names, or "" when it names none ("x.hpp" beside the file).
std::string LayerNamed(const std::string& include) {
    const fs::path p(include);
    if (std::distance(p.begin(), p.end()) < 2) return "";
    const std::string layer = LayerOf(p);
    return kRows.count(layer) ? layer : "";
}

const fs::path kSrc = PROWL_SRC_DIR;

TEST(Layers, EveryFolderUnderSrcHasARow) {
    for (const auto& e : fs::directory_iterator(kSrc)) {
        if (e.is_directory()) {
            EXPECT_TRUE(kRows.count(e.path().filename().string())) << e.path() << " is in no row";
        }
    }
}

TEST(Layers, EveryIncludeRunsDownTheOrder) {
    const std::vector<Include> all = Includes(kSrc);
    ASSERT_GT(all.size(), 500u) << "the sources were not found under " << kSrc;
    for (const Include& i : all) {
        const std::string from = LayerOf(i.file), to = LayerNamed(i.path);
        if (to.empty() || !kRows.count(from)) continue;
        if (auto why = Against(from, to)) {
            ADD_FAILURE() << "src/" << i.file.string() << ":" << i.line << " includes \"" << i.path << "\": " << from
                          << " -> " << to << " " << *why;
        }
    }
}

// The prowl_* libraries each library's CMakeLists links, by library.
std::map<std::string, std::set<std::string>> LinkLines(const fs::path& src) {
    static const std::regex kLink(R"(target_link_libraries\s*\(\s*(prowl_\w+)([^)]*)\))");
    static const std::regex kProwl(R"(\bprowl_\w+)");
    std::map<std::string, std::set<std::string>> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (e.path().filename() != "CMakeLists.txt") continue;
        const std::string text = Slurp(e.path());
        for (auto m = std::sregex_iterator(text.begin(), text.end(), kLink); m != std::sregex_iterator(); ++m) {
            std::set<std::string>& links = out[(*m)[1]];
            const std::string rest = (*m)[2];
            for (auto l = std::sregex_iterator(rest.begin(), rest.end(), kProwl); l != std::sregex_iterator(); ++l)
                links.insert(l->str());
        }
    }
    return out;
}

TEST(Layers, EachLibraryLinksExactlyTheLayersItIncludes) {
    std::map<std::string, std::set<std::string>> included;  // by library: the libraries of what it includes
    for (const Include& i : Includes(kSrc)) {
        const std::string from = LayerOf(i.file), to = LayerNamed(i.path);
        if (to.empty() || to == from || !kLibraries.count(from)) continue;
        included[kLibraries.at(from)].insert(kLibraries.at(to));
    }
    const auto links = LinkLines(kSrc);
    for (const auto& [layer, library] : kLibraries) {
        if (!fs::exists(kSrc / layer / "CMakeLists.txt")) continue;  // a layer not made yet
        const std::set<std::string> want = included[library];
        const std::set<std::string> have = links.count(library) ? links.at(library) : std::set<std::string>{};
        std::vector<std::string> missing, extra;
        std::set_difference(want.begin(), want.end(), have.begin(), have.end(), std::back_inserter(missing));
        std::set_difference(have.begin(), have.end(), want.begin(), want.end(), std::back_inserter(extra));
        std::string m, x;
        for (auto& s : missing) m += " " + s;
        for (auto& s : extra) x += " " + s;
        EXPECT_TRUE(missing.empty()) << library << " includes but does not link:" << m;
        EXPECT_TRUE(extra.empty()) << library << " links but includes nothing of:" << x;
    }
}

}  // namespace
}  // namespace prowl::test
