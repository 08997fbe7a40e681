#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <thread>

#include "platform/core/ChildProcess.h"

// A finished child that nobody waits for stays a zombie, and a signal to it still "reaches" it.
TEST(ChildProcessTest, FinishedChildrenAreReaped) {
    pid_t pids[3];
    for (pid_t& pid : pids) {
        pid = ChildProcess::SpawnDetached({"true"});
        ASSERT_GT(pid, 0);
    }
    for (pid_t pid : pids) {
        bool gone = false;
        for (int i = 0; i < 500 && !gone; ++i) {
            gone = ::kill(pid, 0) != 0;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(gone) << "child " << pid << " left as a zombie";
    }
    EXPECT_EQ(ChildProcess::SpawnDetached({"kl-no-such-program"}), -1);
}
