// Headless frames of the busiest room of the largest shipped level (see BusyRoom.h):
// BusyRoom/busy: two enemies kicked into flight every 1.5 s and the room's props kicked about
//   (target: 0.33 ms per frame on one core);
// BusyRoom/stress: forty enemies kicked into flight and a hundred props flying every 1.5 s
//   (target: 3.3 ms per frame).
// Under `valgrind --tool=callgrind --collect-atstart=no` only the counted frames are collected.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include "BusyRoom.h"

namespace {

void BusyRoom(benchmark::State& state, int flyers, int props) {
    Room* room = busy_room::StartBusiestRoom(KL_RESOURCE_DIR_FOR_BENCH);
    if (!room) {
        state.SkipWithError("no level run");
        Engine::Get().Shutdown();
        return;
    }
    busy_room::Figures f;
    for (auto _ : state)
        f = busy_room::Fight(*room, flyers, props, [](bool) { CALLGRIND_TOGGLE_COLLECT; });
    state.counters["frame_ms_mean"] = f.meanMs;
    state.counters["frame_ms_worst"] = f.worstMs;
    state.counters["awake_bodies_mean"] = f.awakeMean;
    state.counters["bodies"] = f.bodies;
    state.SetLabel(f.label);
}

} // namespace

BENCHMARK_CAPTURE(BusyRoom, busy, 2, 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BusyRoom, stress, 40, 100)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
