#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Debug.h"

// The program's flags; see the README for each.
struct CommandLine {
    bool headless = false;
    int frames = -1;
    std::string dataDir;
    std::string scene;
    std::string screenshot;
    LogLevel logLevel = LogLevel::Info;
    std::string logFile;
    bool help = false;

    // None, with the reason in `error`, when an argument is wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
