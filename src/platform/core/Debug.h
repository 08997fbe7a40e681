#pragma once
#include <fmt/core.h>

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// The debug log: lines with a level, to stderr and optionally a file. Thread-safe, so native
// callbacks may log from their own threads.
class Debug {
public:
    static void Write(LogLevel level, std::string_view message);

    template <class... A> static void Log(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void LogDebug(fmt::format_string<A...> f, A&&... a) {
        if (sLevel > LogLevel::Debug) return;
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void LogWarning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A> static void LogError(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void SetLevel(LogLevel level) { sLevel = level; }
    static LogLevel Level() { return sLevel; }
    static bool ParseLevel(std::string_view name, LogLevel& out);
    // Also append every line to this file; empty closes it. False when it cannot be opened.
    static bool SetFile(const std::string& path);
    // Sees every line that passes the level (tests read the log through it). Empty removes.
    static void SetListener(std::function<void(LogLevel, const std::string&)> listener);
    static void SetStderr(bool on);

private:
    static inline LogLevel sLevel = LogLevel::Info;
};
