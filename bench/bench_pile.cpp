// The pile scene: rag-dolls dropped in a criss-cross pile on a floor beside stacks of crates, in
// the game's tuned world, stepped at a fixed step until well after it has come to rest. Built to
// be held against the same scene in other engines, so it takes the same options and prints one
// line with the same fields:
//
//   bench_pile [--dolls=20] [--crates=40] [--steps=600] [--reps=3] [--dt=0.0167]
//              [--pile=K] [--crate-group=K]
//
// --pile=K puts the rag-dolls in separate piles of K and --crate-group=K the crates in groups of
// K, on a grid of 8 m cells. A step's time includes writing every awake body's pose back to its
// transform, as the game's step does.
//
//   step_mean_us           mean step over all steps after the first (median of the repetitions)
//   step_mean_first1s_us   mean over steps 1-60, while everything is awake
//   step_worst_us          slowest step, each step taken at its fastest over the repetitions
//   ns_per_awake_body_step total step time over the sum of awake bodies before each step
//   all_asleep_s           first time no body is awake (-1: never)
//
// And how the pile rests: speed_after_sleep_max, the largest speed (m/s or rad/s) of any body in
// the steps after all are asleep (0: nothing moves once asleep), and woken_speed_max, the largest
// speed (m/s) of any body in the 3 steps after the run, when every body is woken again (a pile at
// rest stays put: no pop).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "PileScene.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace {

struct Options {
    pile::Layout layout;
    int steps = 600, reps = 3;
    float dt = 1.0f / 60;
};

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto value = [a](const char* key) {
            size_t n = std::strlen(key);
            return std::strncmp(a, key, n) == 0 ? a + n : nullptr;
        };
        if (const char* v = value("--dolls=")) o.layout.dolls = std::atoi(v);
        if (const char* v = value("--crates=")) o.layout.crates = std::atoi(v);
        if (const char* v = value("--steps=")) o.steps = std::atoi(v);
        if (const char* v = value("--reps=")) o.reps = std::atoi(v);
        if (const char* v = value("--dt=")) o.dt = static_cast<float>(std::atof(v));
        if (const char* v = value("--pile=")) o.layout.pile = std::atoi(v);
        if (const char* v = value("--crate-group=")) o.layout.crateGroup = std::atoi(v);
    }
    o.steps = std::max(o.steps, 2);
    o.reps = std::max(o.reps, 1);
    return o;
}

// The largest speed of any body, m/s (and, with spins, rad/s).
float FastestBody(const std::vector<Rigidbody*>& bodies) {
    float fastest = 0;
    for (const Rigidbody* rb : bodies)
        fastest = std::max({fastest, rb->velocity().magnitude(), rb->angularVelocity().magnitude()});
    return fastest;
}

float FastestMove(const std::vector<Rigidbody*>& bodies) {
    float fastest = 0;
    for (const Rigidbody* rb : bodies)
        fastest = std::max(fastest, rb->velocity().magnitude());
    return fastest;
}

// Steps watched after the pile is woken: a pop shows at once.
constexpr int kWokenSteps = 3;

// One repetition's figures.
struct Run {
    double total = 0, first = 0;
    long awakeSteps = 0;
    int sleepStep = -1, bodies = 0;
    float afterSleep = 0, woken = 0;
};

Run RunOnce(const Options& o, std::vector<double>& fastest, std::vector<int>& awakeBefore) {
    EngineConfig config;
    config.dataDir = (std::filesystem::temp_directory_path() / "kl-bench-pile").string();
    Engine::Get().Init(config);
    std::vector<Rigidbody*> bodies = pile::Build(o.layout);
    Run r;
    r.bodies = static_cast<int>(bodies.size());
    int awake = 0;
    for (int s = 0; s < o.steps; ++s) {
        auto t0 = std::chrono::steady_clock::now();
        Physics::Simulate(o.dt);
        double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        if (s > 0) {
            size_t i = static_cast<size_t>(s);
            fastest[i] = std::min(fastest[i], us);
            awakeBefore[i] = awake;
            r.total += us;
            if (s <= 60) r.first += us;
            r.awakeSteps += awake;
        }
        awake = Physics::AwakeBodyCount();
        if (s > 0 && r.sleepStep < 0 && awake == 0) r.sleepStep = s;
        if (r.sleepStep >= 0) r.afterSleep = std::max(r.afterSleep, FastestBody(bodies));
    }
    for (Rigidbody* rb : bodies)
        rb->WakeUp();
    for (int s = 0; s < kWokenSteps; ++s) {
        Physics::Simulate(o.dt);
        r.woken = std::max(r.woken, FastestMove(bodies));
    }
    Engine::Get().Shutdown();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    Debug::SetLevel(LogLevel::Warning);
    Options o = Parse(argc, argv);
    std::vector<double> fastest(static_cast<size_t>(o.steps), 1e30), means;
    std::vector<int> awakeBefore(static_cast<size_t>(o.steps), 0);
    double first = 0, perAwake = 0;
    Run last;
    float afterSleep = 0, woken = 0;
    for (int rep = 0; rep < o.reps; ++rep) {
        last = RunOnce(o, fastest, awakeBefore);
        means.push_back(last.total / (o.steps - 1));
        first += last.first / 60;
        perAwake += last.awakeSteps ? last.total * 1000.0 / static_cast<double>(last.awakeSteps) : 0;
        afterSleep = std::max(afterSleep, last.afterSleep);
        woken = std::max(woken, last.woken);
    }
    std::sort(means.begin(), means.end());
    auto worst = std::max_element(fastest.begin() + 1, fastest.end());
    long awakeTotal = 0;
    for (int a : awakeBefore)
        awakeTotal += a;
    std::printf("engine=kickline iters=%d/%d dolls=%d crates=%d bodies=%d dt=%.4f steps=%d reps=%d "
                "step_mean_us=%.1f step_mean_first1s_us=%.1f step_worst_us=%.1f worst_at=%d "
                "ns_per_awake_body_step=%.1f awake_body_steps=%ld all_asleep_s=%.3f "
                "speed_after_sleep_max=%.4f woken_speed_max=%.4f\n",
                Physics::settings().solverIterations, Physics::settings().limbJointIterations, o.layout.dolls,
                o.layout.crates, last.bodies, o.dt, o.steps, o.reps, means[means.size() / 2], first / o.reps,
                *worst, static_cast<int>(worst - fastest.begin()), perAwake / o.reps, awakeTotal,
                last.sleepStep < 0 ? -1.0 : last.sleepStep * o.dt, static_cast<double>(afterSleep),
                static_cast<double>(woken));
    return 0;
}
