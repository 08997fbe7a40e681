// The busy-room frames of bench_busy_room, built for the browser and run by bench/web/compare.py
// in headless Chromium beside the native benchmark: one line per workload with the same figures.
#include <cstdio>

#include "BusyRoom.h"

namespace {

// `report` false: a warm-up round, while the browser still runs its quick first compilation of
// the code (it swaps in optimised code after a while).
void Measure(const char* name, int flyers, int props, bool report = true) {
    Room* room = busy_room::StartBusiestRoom(KL_RESOURCE_DIR_FOR_BENCH);
    if (!room) {
        std::printf("busy_room %s: no level run\n", name);
        Engine::Get().Shutdown();
        return;
    }
    busy_room::Figures f = busy_room::Fight(*room, flyers, props);
    if (!report) return;
    std::printf("busy_room %s frame_ms_mean=%.4f frame_ms_worst=%.4f awake_bodies_mean=%.1f (%s)\n", name,
                f.meanMs, f.worstMs, f.awakeMean, f.label.c_str());
}

} // namespace

int main() {
    Measure("warm-up", 40, 100, false);
    Measure("busy", 2, 0);
    Measure("stress", 40, 100);
    return 0;
}
