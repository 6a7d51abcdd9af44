#include <cstdio>
#include <string>
#include <vector>

#include "app/options.hpp"
#include "app/run.hpp"
#include "engine/log.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto opts = prowl::ParseOptions(args, error);
    if (!opts) {
        std::fprintf(stderr, "prowl: %s\n%s", error.c_str(), prowl::UsageText());
#ifdef __EMSCRIPTEN__
        // The page shows the same line: a player sees no console.
        const std::string line = "prowl: " + error;
        EM_ASM({ if (Module.prowlCannotStart) Module.prowlCannotStart(UTF8ToString($0)); }, line.c_str());
#endif
        return 2;
    }
    if (opts->help) {
        std::fputs(prowl::UsageText(), stdout);
        return 0;
    }
    // Info lines (every trigger contact, every ad event) only when asked for.
    prowl::Log::SetMinStderrLevel(opts->verbose ? prowl::LogLevel::Info : prowl::LogLevel::Warning);
    int code = prowl::RunGame(*opts);
#ifdef __EMSCRIPTEN__
    // A game that could not start: the page shows the error line it logged.
    if (code != 0) EM_ASM({ if (Module.prowlCannotStart) Module.prowlCannotStart(""); });
#endif
    return code;
}
