#include "platform/core/ChildProcess.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>

extern char** environ;

pid_t ChildProcess::SpawnDetached(const std::vector<std::string>& argv) {
#ifdef __EMSCRIPTEN__
    // A page starts no programs.
    (void)argv;
    return -1;
#else
    if (argv.empty()) return -1;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    // The waiter owns nothing but the id, so it may outlive whatever started the child.
    std::thread([pid] {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return pid;
#endif
}
