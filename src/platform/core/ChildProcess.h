#pragma once
#include <string>
#include <sys/types.h>
#include <vector>

// Starts helper programs (the address opener) from an argument vector, never through a shell.
class ChildProcess {
public:
    // Starts argv[0] (searched on PATH) and reaps it in the background when it ends, so no
    // finished child lingers as a zombie. Its id, or -1 when it could not start.
    static pid_t SpawnDetached(const std::vector<std::string>& argv);
};
