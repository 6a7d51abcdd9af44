/*
 * Formats messages for stderr and hands them to the registered sinks, all through Write and one
 * shared state. The minimum level and the stderr switch affect stderr alone; sinks get every
 * level.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <map>

namespace prowl {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int next = 1;
    bool toStderr = true;
    LogLevel minStderr = LogLevel::Info;
};
LogState& S() { static LogState s; return s; }
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view c, std::string_view m) { Write(LogLevel::Info, c, m); }
void Log::Warning(std::string_view c, std::string_view m) { Write(LogLevel::Warning, c, m); }
void Log::Error(std::string_view c, std::string_view m) { Write(LogLevel::Error, c, m); }

void Log::Write(LogLevel level, std::string_view category, std::string_view message) {
    auto& s = S();
    // Relies on LogLevel being declared in rising severity.
    if (s.toStderr && level >= s.minStderr)
        std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), int(category.size()), category.data(),
                     int(message.size()), message.data());
    // A sink may remove itself while we iterate.
    auto copy = s.sinks;
    // One sink removed by another during this loop still gets this message; a sink added here
    // starts with the next Write.
    for (auto& [id, sink] : copy) sink(level, category, message);
}

int Log::AddSink(Sink sink) {
    // Ids are not reused, so a stale one cannot remove a later sink.
    int id = S().next++;
    S().sinks.emplace(id, std::move(sink));
    return id;
}
void Log::RemoveSink(int id) { S().sinks.erase(id); }
void Log::SetStderr(bool on) { S().toStderr = on; }
void Log::SetMinStderrLevel(LogLevel level) { S().minStderr = level; }

}  // namespace prowl
