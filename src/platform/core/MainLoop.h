#pragma once
#include <functional>

// The frame loop, run the platform's way. On the desktop it is a plain loop on the calling
// thread. In a browser the page calls one step per display refresh and each step must hand
// control back, so a step may neither block nor sleep (CanWait is false there): it skips a
// refresh that comes too early instead.
class MainLoop {
public:
    // True where a step may sleep or block until its next frame is due.
    static bool CanWait();
    // Calls `step` until it returns false, then `end` once, whose result is the exit code. On
    // the desktop returns that code. In a browser it returns at once (leaving main keeps
    // nothing alive: whatever the steps use must not live on its stack) and the page is told
    // the code when the run ends.
    static int Run(std::function<bool()> step, std::function<int()> end);
};
