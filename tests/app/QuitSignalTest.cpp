#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

pid_t StartGame(const std::string& dataDir) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(KL_GAME_BINARY, KL_GAME_BINARY, "--headless", "--data-dir", dataDir.c_str(), "--log-level",
              "none", static_cast<char*>(nullptr));
        _exit(127);
    }
    return pid;
}

// Waits for the child to end; false (and the child killed) if it is still running after `limit`,
// which is far beyond any normal exit and only keeps a broken build from hanging the suite.
bool WaitEnded(pid_t pid, int& status, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

bool WaitForFile(const fs::path& file, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (fs::exists(file)) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

} // namespace

// A game told to stop by SIGTERM or SIGINT shuts down normally: exit status 0 and readable data
// files, never the default action's abrupt end (status 143 or 130).
TEST(QuitSignalTest, TermAndIntEndTheGameNormallyWithItsSave) {
    for (int sig : {SIGTERM, SIGINT}) {
        fs::path dir =
            fs::temp_directory_path() / ("kl-quit-" + std::to_string(getpid()) + "-" + std::to_string(sig));
        fs::remove_all(dir);
        fs::create_directories(dir);
        pid_t pid = StartGame(dir.string());
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(WaitForFile(dir / "Preferences.json", std::chrono::seconds(60)))
            << "the game never started";
        kill(pid, sig);
        int status = 0;
        ASSERT_TRUE(WaitEnded(pid, status, std::chrono::seconds(60)))
            << "signal " << sig << " did not end the game";
        EXPECT_TRUE(WIFEXITED(status)) << "signal " << sig;
        EXPECT_EQ(WEXITSTATUS(status), 0) << "signal " << sig;
        for (const char* file : {"Preferences.json", "SaveFile.json"}) {
            if (!fs::exists(dir / file)) continue;
            std::ifstream in(dir / file);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_FALSE(nlohmann::json::parse(text, nullptr, false).is_discarded())
                << file << ", signal " << sig;
        }
        fs::remove_all(dir);
    }
}
