#include "platform/audio/MixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <alsa/asoundlib.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/core/Debug.h"

namespace {

constexpr int kRate = 44100;
constexpr int kBufferFrames = 1024;

#ifndef __EMSCRIPTEN__
// The sound library reports every device it probes and misses straight to stderr; its lines go
// to our debug log instead, so a machine without a sound card gets one warning of ours.
void QuietAlsaReport(const char* file, int line, const char* function, int err, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Debug::LogDebug("Audio: ALSA {}:{} {}: {}{}", file ? file : "", line, function ? function : "", text,
                    err ? std::string(" (") + snd_strerror(err) + ")" : std::string());
}

#endif

bool OpenMixer() {
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_handler(QuietAlsaReport);
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kBufferFrames) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The clip as a WAV image, so the mixer converts it to the device's format itself.
std::vector<uint8_t> WavImage(const AudioClip& clip) {
    uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : std::string("RIFF"))
        out.push_back(static_cast<uint8_t>(c));
    Put32(out, 36 + dataBytes);
    for (char c : std::string("WAVEfmt "))
        out.push_back(static_cast<uint8_t>(c));
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(clip.channels));
    Put32(out, static_cast<uint32_t>(clip.frequency));
    Put32(out, static_cast<uint32_t>(clip.frequency * clip.channels * 2));
    Put16(out, static_cast<uint32_t>(clip.channels * 2));
    Put16(out, 16);
    for (char c : std::string("data"))
        out.push_back(static_cast<uint8_t>(c));
    Put32(out, dataBytes);
    for (int16_t s : clip.samples)
        Put16(out, static_cast<uint16_t>(s));
    return out;
}

// Every voice enters the mix this much below its own level (about -4 dB), so that a kick, a
// crash and the music together rarely reach full scale; the limiter takes what still would.
constexpr float kHeadroom = 0.63f;

int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * kHeadroom * MIX_MAX_VOLUME));
}

// The mixer's finished buffer (16-bit stereo, as opened) through the output's limiter; runs on
// the audio thread.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
    static_cast<Limiter*>(limiter)->Process(reinterpret_cast<int16_t*>(stream), bytes / 4);
}

} // namespace

namespace {

MixerOutput::Opened OpenDevice() {
    MixerOutput::Opened r;
    if (!OpenMixer()) {
        r.warning = std::string("Audio: no sound device (") + Mix_GetError() +
                    "); playing silently on the dummy driver";
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenMixer()) {
            r.error = std::string("Audio: the dummy driver did not open either (") + Mix_GetError() + ")";
            return r;
        }
    }
    Mix_AllocateChannels(MixerOutput::kChannels);
    return r;
}

} // namespace

std::unique_ptr<MixerOutput> MixerOutput::Open() {
    Opened r = OpenInBackground().get();
    if (!r.warning.empty()) Debug::LogWarning("{}", r.warning);
    if (!r.error.empty()) Debug::LogError("{}", r.error);
    if (!r.info.empty()) Debug::Log("{}", r.info);
    return std::move(r.output);
}

namespace {

std::vector<std::future<MixerOutput::Opened>>& AbandonedOpenings() {
    static std::vector<std::future<MixerOutput::Opened>> abandoned;
    return abandoned;
}

struct OpenJob {
    std::promise<MixerOutput::Opened> done;
    std::vector<std::future<MixerOutput::Opened>> earlier; // abandoned openings to end first
};

} // namespace

void MixerOutput::Abandon(std::future<Opened> opening) {
    if (opening.valid()) AbandonedOpenings().push_back(std::move(opening));
}

bool MixerOutput::SettleAbandoned() {
    auto& abandoned = AbandonedOpenings();
    std::erase_if(abandoned, [](std::future<Opened>& f) {
        if (f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        f.get(); // its output, if any, closes here
        return true;
    });
    return abandoned.empty();
}

std::future<MixerOutput::Opened> MixerOutput::OpenInBackground() {
    auto job = std::make_unique<OpenJob>();
    job->earlier = std::move(AbandonedOpenings());
    AbandonedOpenings().clear();
    std::future<Opened> result = job->done.get_future();
    auto open = [](void* data) -> int {
        std::unique_ptr<OpenJob> j(static_cast<OpenJob*>(data));
        // One opening of the sound library at a time.
        for (auto& f : j->earlier)
            f.get();
        Opened r = OpenDevice();
        if (r.error.empty()) {
            r.output.reset(new MixerOutput());
            r.output->AttachLimiter();
            r.info = std::string("Audio: mixer open on the '") + r.output->driverName() + "' driver";
        }
        j->done.set_value(std::move(r));
        return 0;
    };
    // An SDL thread, so that SDL frees what it keeps per thread when the thread ends.
    if (SDL_Thread* t = SDL_CreateThread(open, "kl-audio-open", job.get())) {
        job.release();
        SDL_DetachThread(t);
    } else {
        open(job.release());
    }
    return result;
}

MixerOutput::~MixerOutput() {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (int i = 0; i < kChannels; ++i)
        Mix_SetPanning(i, 255, 255);
    for (auto& c : mChunks)
        Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::AttachLimiter() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device keeps the 16-bit format; a device that changed the channel count goes unlimited.
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels != 2) return;
    mLimiter = std::make_unique<Limiter>(frequency);
    Mix_SetPostMix(LimitMix, mLimiter.get());
}

const char* MixerOutput::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

Mix_Chunk* MixerOutput::ChunkFor(const std::shared_ptr<AudioClip>& clip) {
    for (const auto& c : mChunks) {
        if (c.key == clip.get() && !c.clip.expired()) return c.chunk;
    }
    std::vector<uint8_t> image = WavImage(*clip);
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(image.data(), static_cast<int>(image.size())), 1);
    if (!chunk) {
        Debug::LogWarning("Audio: the mixer refused clip '{}' ({})", clip->path, Mix_GetError());
        return nullptr;
    }
    mChunks.push_back({clip, clip.get(), chunk});
    return chunk;
}

int MixerOutput::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pan,
                       bool paused) {
    Collect();
    auto free = std::find_if(mChannels.begin(), mChannels.end(), [](const Channel& c) { return !c.used; });
    if (free == mChannels.end()) return -1;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return -1;
    int ch = static_cast<int>(free - mChannels.begin());
    *free = Channel{};
    free->used = true;
    free->chunk = chunk;
    Mix_SetPanning(ch, 255, 255);
    SetGain(ch, gain, pan);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        *free = Channel{};
        return -1;
    }
    if (paused) Mix_Pause(ch);
    return ch;
}

void MixerOutput::SetPaused(int channel, bool paused) {
    if (channel < 0 || channel >= kChannels) return;
    if (paused) {
        Mix_Pause(channel);
    } else {
        Mix_Resume(channel);
    }
}

void MixerOutput::SetGain(int channel, float gain, float pan) {
    if (channel < 0 || channel >= kChannels) return;
    Channel& c = mChannels[static_cast<size_t>(channel)];
    int volume = MixVolume(gain);
    if (volume != c.volume) {
        Mix_Volume(channel, volume);
        c.volume = volume;
    }
    pan = std::clamp(pan, -1.0f, 1.0f);
    int left = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    int right = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    if (left != c.left || right != c.right) {
        Mix_SetPanning(channel, static_cast<Uint8>(left), static_cast<Uint8>(right));
        c.left = left;
        c.right = right;
    }
}

void MixerOutput::Halt(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    Mix_HaltChannel(channel);
    mChannels[static_cast<size_t>(channel)] = Channel{};
}

void MixerOutput::Release(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    mChannels[static_cast<size_t>(channel)].draining = true;
}

bool MixerOutput::ChunkInUse(const Mix_Chunk* chunk) const {
    return std::any_of(mChannels.begin(), mChannels.end(),
                       [chunk](const Channel& c) { return c.used && c.chunk == chunk; });
}

void MixerOutput::Collect() {
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = mChannels[static_cast<size_t>(i)];
        if (c.used && c.draining && !Mix_Playing(i)) c = Channel{};
    }
    for (auto it = mChunks.begin(); it != mChunks.end();) {
        if (it->clip.expired() && !ChunkInUse(it->chunk)) {
            Mix_FreeChunk(it->chunk);
            it = mChunks.erase(it);
        } else {
            ++it;
        }
    }
}
