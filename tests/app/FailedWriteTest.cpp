#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// Runs the game with pArgs; its stderr and exit status.
std::string RunGame(const std::string& pArgs, int& pStatus) {
    const fs::path data = fs::temp_directory_path() / ("kl-failed-write-" + std::to_string(::getpid()));
    fs::create_directories(data);
    const std::string command = KL_GAME_BINARY " --headless --log-level none --data-dir " + data.string() +
                                " " + pArgs + " 2>&1 >/dev/null";
    std::string said;
    FILE* out = ::popen(command.c_str(), "r");
    char buffer[512];
    while (out && std::fgets(buffer, sizeof buffer, out))
        said += buffer;
    const int status = out ? ::pclose(out) : -1;
    pStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    fs::remove_all(data);
    return said;
}

} // namespace

// A recording or an analytics log on a full disk is said once; a recording that could not be
// written fails the run.
TEST(FailedWriteTest, TheFirstFailedWriteIsSaidAndALostRecordingFailsTheRun) {
    struct Case {
        const char* args;
        const char* said;
        int status;
    };
    const Case cases[] = {
        {"--frames 60 --record /dev/full", "cannot write the recording '/dev/full': No space left on device",
         1},
        {"--autoplay --autoplay-levels 1 --analytics-log /dev/full",
         "cannot write the analytics log '/dev/full': No space left on device", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        int status = -1;
        const std::string said = RunGame(c.args, status);
        EXPECT_EQ(status, c.status) << said;
        const size_t at = said.find(c.said);
        EXPECT_NE(at, std::string::npos) << said;
        EXPECT_EQ(said.find(c.said, at + 1), std::string::npos) << "said once: " << said;
    }
}
