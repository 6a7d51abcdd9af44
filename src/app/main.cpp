/*
 * Parses the arguments and runs the game: usage errors go to stderr with status 2, help to stdout
 * with 0.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/run.hpp"
#include "engine/log.hpp"

int main(int argc, char** argv) {
    // Leaves out argv[0], the program's own name, which would be refused as an unknown option.
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = prowl::ParseOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "prowl: %s\n%s", error.c_str(), prowl::UsageText());
        return 2;
    }
    if (opts->help) {
        std::fputs(prowl::UsageText(), stdout);
        return 0;
    }
    // Info lines (every trigger contact, every ad event) only when asked for.
    prowl::Log::SetMinStderrLevel(opts->verbose ? prowl::LogLevel::Info : prowl::LogLevel::Warning);
    return prowl::RunGame(*opts);
}
