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
    int level = -1;             // --level N: play level N (the stored level is left as it is)
    bool autoplay = false;      // --autoplay: the bot plays
    int autoplayLevels = -1;    // --autoplay-levels N: how many levels the bot plays (-1: all)
    bool autoplayHuman = false; // --autoplay-human: the bot plays as a person would (implies autoplay)
    int seeds = 0;              // --seeds N: with --autoplay-human, each level once per seed (0: not given)
    std::string analyticsLog;
    std::string record;
    std::string replay;
    long long seed = -1;      // --seed N: the game's random seed (-1: the default)
    bool steadyClock = false; // --steady-clock: a window run's frames each last 1/30 s of game time

    // None, with the reason in `error`, when an argument is wrong.
    static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
    static const char* Usage();
};
