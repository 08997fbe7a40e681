#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"

// A headless engine per test, with its own empty data folder and the log captured.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shuts the engine down and starts it again on the same data folder (a relaunch).
    void Relaunch();
    void StartEngine();
    // Lines logged at warning level or above since the last call.
    std::vector<std::string> TakeWarnings();
    bool Logged(const std::string& fragment) const;

    std::string mDataDir;
    std::string mResourceDir;
    bool mHoldWrites = false; // EngineConfig::holdWritesUntilStarted, as the game's runs have it
    std::vector<std::pair<LogLevel, std::string>> mLog;
};

std::string FixtureDir();
std::string GameResourceDir();
