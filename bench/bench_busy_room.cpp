// Headless frames of the busiest room of the largest shipped level (see BusyRoom.h):
// BusyRoom/busy: two enemies kicked into flight every 1.5 s and the room's props kicked about
//   (target: 0.33 ms per frame on one core);
// BusyRoom/stress: forty enemies kicked into flight and a hundred props flying every 1.5 s
//   (target: 3.3 ms per frame).
// `bench_busy_room --flyers=N` runs the stress volley with N flyers and 2.5 N props instead
// (BusyRoom/flyers_N), to see how the cost grows with the crowd; us_per_awake_body is the mean
// frame over the mean awake bodies. Under `valgrind --tool=callgrind --collect-atstart=no` only
// the counted frames are collected.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <cstdlib>
#include <cstring>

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
    state.counters["us_per_awake_body"] = f.awakeMean > 0 ? f.meanMs * 1000 / f.awakeMean : 0;
    state.counters["bodies"] = f.bodies;
    state.SetLabel(f.label);
}

} // namespace

BENCHMARK_CAPTURE(BusyRoom, busy, 2, 0)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BusyRoom, stress, 40, 100)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--flyers=", 9) != 0) continue;
        int flyers = std::max(0, std::atoi(argv[i] + 9));
        // Ours, not the benchmark library's: taken out of the arguments.
        std::copy(argv + i + 1, argv + argc, argv + i);
        --argc;
        --i;
        benchmark::ClearRegisteredBenchmarks();
        benchmark::RegisterBenchmark(("BusyRoom/flyers_" + std::to_string(flyers)).c_str(), BusyRoom, flyers,
                                     flyers * 5 / 2)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
