#include <benchmark/benchmark.h>

#include "platform/clock/CultureInfo.h"
#include "publisher/ZVStaticEvent.h"

// Raising an ad event with a number of subscribers (the game has one or two).
static void BM_EventInvoke(benchmark::State& state) {
    ZVStaticEvent<bool> event;
    int calls = 0;
    for (int i = 0; i < state.range(0); ++i)
        event.Subscribe([&](bool ok) { calls += ok; });
    for (auto _ : state)
        event.Invoke(true);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_EventInvoke)->Arg(1)->Arg(8)->Arg(64);

// A one-shot subscription's life: subscribe, then unsubscribe (the reward claim).
static void BM_EventSubscribeUnsubscribe(benchmark::State& state) {
    ZVStaticEvent<bool> event;
    for (auto _ : state)
        event.Unsubscribe(event.Subscribe([](bool) {}));
}
BENCHMARK(BM_EventSubscribeUnsubscribe);

// Reading the stored first-launch time.
static void BM_ParseGeneralDate(benchmark::State& state) {
    CultureInfo culture = CultureInfo::Get("en-US");
    for (auto _ : state)
        benchmark::DoNotOptimize(culture.ParseGeneral("12/31/2024 11:59:59 PM"));
}
BENCHMARK(BM_ParseGeneralDate);

BENCHMARK_MAIN();
