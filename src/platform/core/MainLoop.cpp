#include "platform/core/MainLoop.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <utility>

namespace {

struct Loop {
    std::function<bool()> step;
    std::function<int()> end;
};

Loop& Current() {
    static Loop loop;
    return loop;
}

void Tick() {
    Loop& loop = Current();
    if (loop.step()) return;
    emscripten_cancel_main_loop();
    const int code = loop.end();
    loop = Loop{};
    // Ends the program (its exit reaches the page's onExit) without unwinding to main.
    emscripten_force_exit(code);
}

} // namespace

bool MainLoop::CanWait() {
    return false;
}

int MainLoop::Run(std::function<bool()> step, std::function<int()> end) {
    Current() = Loop{std::move(step), std::move(end)};
    // Called at the display's refresh rate; simulating an endless loop leaves main at once.
    emscripten_set_main_loop(Tick, 0, true);
    return 0;
}

#else

bool MainLoop::CanWait() {
    return true;
}

int MainLoop::Run(std::function<bool()> step, std::function<int()> end) {
    while (step()) {
    }
    return end();
}

#endif
