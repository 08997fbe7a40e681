/*
 * Gives a test its own headless engine on a private temporary folder and records what is logged
 * meanwhile. SetUp empties the folder and installs the log listener before starting the engine, so
 * startup lines are captured too. Relaunch restarts on the same folder without wiping it, so saved
 * files survive.
 */
#include "support/TestEngine.h"

#include <unistd.h>

#include <filesystem>

#include "platform/core/Engine.h"

std::string FixtureDir() {
    return KL_FIXTURE_DIR;
}
std::string GameResourceDir() {
    return KL_RESOURCE_DIR_FOR_TESTS;
}

void EngineTest::SetUp() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    mDataDir = (std::filesystem::temp_directory_path() / ("kl-" + std::string(info->test_suite_name()) + "-" +
                                                          info->name() + "-" + std::to_string(::getpid())))
                   .string();
    for (char& c : mDataDir) {
        if (c == '<' || c == '>' || c == '*') c = '_';
    }
    std::filesystem::remove_all(mDataDir);
    // A derived fixture may choose its folder before calling this SetUp; only an empty path gets
    // the default.
    if (mResourceDir.empty()) mResourceDir = GameResourceDir();
    Debug::SetStderr(false);
    Debug::SetLevel(LogLevel::Debug); // the tests read the debug lines too
    Debug::SetListener([this](LogLevel l, const std::string& m) { mLog.emplace_back(l, m); });
    StartEngine();
}

void EngineTest::StartEngine() {
    EngineConfig c;
    c.headless = true;
    c.dataDir = mDataDir;
    c.resourceDir = mResourceDir;
    Engine::Get().Init(c);
}

void EngineTest::TearDown() {
    // The engine stops while the listener and folder still exist, so its shutdown lines are
    // captured.
    Engine::Get().Shutdown();
    Debug::SetListener(nullptr);
    Debug::SetLevel(LogLevel::Info);
    Debug::SetStderr(true);
    std::filesystem::remove_all(mDataDir);
}

void EngineTest::Relaunch() {
    Engine::Get().Shutdown();
    StartEngine();
}

std::vector<std::string> EngineTest::TakeWarnings() {
    std::vector<std::string> out;
    for (const auto& [l, m] : mLog) {
        if (l >= LogLevel::Warning) out.push_back(m);
    }
    // Drops the milder lines as well, so Logged cannot find anything from before this call.
    mLog.clear();
    return out;
}

bool EngineTest::Logged(const std::string& fragment) const {
    for (const auto& [l, m] : mLog) {
        if (m.find(fragment) != std::string::npos) return true;
    }
    return false;
}
