/*
 * Sends each log line that passes the level to stderr, an optional file and an optional listener.
 * The sinks live in one shared state whose mutex covers both writing and changing them, so lines
 * from different threads do not interleave.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <fstream>
#include <mutex>

namespace {

struct LogState {
    std::mutex mutex;
    std::ofstream file;
    std::function<void(LogLevel, const std::string&)> listener;
    bool toStderr = true;
};

LogState& State() {
    static LogState s;
    return s;
}

const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    default:
        return "none";
    }
}

} // namespace

void Debug::Write(LogLevel level, std::string_view message) {
    // A threshold of None lies above Error and so silences all four ordinary levels.
    if (level < sLevel) return;
    LogState& s = State();
    std::string line = fmt::format("[{}] {}", LevelName(level), message);
    std::lock_guard lock(s.mutex);
    if (s.toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    // Flushed line by line, so the last lines before a crash have already left the stream's
    // buffer.
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
    // Runs with the mutex held. The mutex is not recursive, so a listener must not log or change
    // the sinks itself.
    if (s.listener) s.listener(level, std::string(message));
}

bool Debug::ParseLevel(std::string_view name, LogLevel& out) {
    // None is matched through LevelName's default text, "none". For an unknown name out keeps its
    // old value.
    for (LogLevel l : {LogLevel::Debug, LogLevel::Info, LogLevel::Warning, LogLevel::Error, LogLevel::None}) {
        if (name == LevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

bool Debug::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // An open stream refuses a second open, so the old file is closed first. Append mode keeps
    // what the new file already holds.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Debug::SetListener(std::function<void(LogLevel, const std::string&)> listener) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.listener = std::move(listener);
}

void Debug::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}
