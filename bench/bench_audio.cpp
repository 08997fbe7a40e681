// Cost of the audio layer per frame and per clip load, headless.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace {

// Reads the whole file unformatted through stream-buffer iterators, so whitespace bytes survive; a
// file that can't be opened yields an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_ParseGeneratedWav(benchmark::State& state) {
    // Read once before the timed loop, so the figure covers parsing from memory and no disk
    // access.
    auto bytes = ReadFile(std::string(KL_RESOURCE_DIR_FOR_BENCH) + "/Sounds/Explosion_01.wav");
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioClip::FromWav(bytes.data(), bytes.size(), error));
    // Total bytes over all iterations, from which the library derives a bytes-per-second rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseGeneratedWav);

// One engine frame with N sources, each looping a clip and firing a one-shot every frame.
void BM_FrameWithVoices(benchmark::State& state) {
    Debug::SetStderr(false);
    EngineConfig config;
    config.resourceDir = KL_RESOURCE_DIR_FOR_BENCH;
    config.dataDir = "/tmp/kl-audio-bench";
    Engine::Get().Init(config);
    auto loop = Resources::Load<AudioClip>("Sounds/CrumbleWall_01");
    auto shot = Resources::Load<AudioClip>("Sounds/Kick_01");
    std::vector<AudioSource*> sources;
    // With an argument of 8, eight looping sources are started here, and each iteration then asks
    // for eight one-shots more.
    for (int i = 0; i < state.range(0); ++i) {
        auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
        s->clip = loop;
        s->loop = true;
        s->Play();
        sources.push_back(s);
    }
    for (auto _ : state) {
        for (AudioSource* s : sources)
            s->PlayOneShot(shot, 0.5f);
        Engine::Get().Frame();
        // Runs inside the timed loop, so its cost is part of the per-frame figure.
        AudioDevice::ClearPlayed();
    }
    // A snapshot after the last frame, not a mean; taken before Shutdown ends the engine run.
    state.counters["voices"] = static_cast<double>(AudioDevice::Current()->VoiceCount());
    Engine::Get().Shutdown();
}
BENCHMARK(BM_FrameWithVoices)->Arg(8)->Arg(64);

} // namespace

BENCHMARK_MAIN();
