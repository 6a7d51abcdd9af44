#pragma once
// Log: info, warning and error lines, category first. Lines go to stderr (unless
// muted) and to every sink; tests add a sink to capture them.
#include <functional>
#include <string>
#include <string_view>

namespace prowl {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view category, std::string_view message)>;
    static void Info(std::string_view category, std::string_view message);
    static void Warning(std::string_view category, std::string_view message);
    static void Error(std::string_view category, std::string_view message);
    static void Write(LogLevel level, std::string_view category, std::string_view message);
    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    static void SetStderr(bool on);
    static void SetMinStderrLevel(LogLevel level);
};

}  // namespace prowl
