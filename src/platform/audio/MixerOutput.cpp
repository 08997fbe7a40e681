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
    // Our voice mixer writes 16-bit stereo: SDL converts that for a device that wants another
    // layout, and only the rate may change.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, kBufferFrames, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) == 0)
        return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Every voice enters the mix this much below its own level (about -4 dB), so that a kick, a
// crash and the music together rarely reach full scale; the limiter takes what still would.
constexpr float kHeadroom = 0.63f;
// Gains move in these steps, so a voice whose loudness barely changes is not touched each frame.
constexpr int kFullVolume = 128;

int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * kHeadroom * kFullVolume));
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
        // A zero wait only asks; an opening still running stays listed for the next call.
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
            r.output->AttachMixer();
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
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device's buffer (16-bit stereo, as opened): our voices added, then the limiter; runs on
// the audio thread.
void MixerOutput::RunPostMix(void* data, uint8_t* stream, int bytes) {
    const auto* post = static_cast<const PostMix*>(data);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    post->mixer->Mix(samples, bytes / 4);
    post->limiter->Process(samples, bytes / 4);
}

void MixerOutput::AttachMixer() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels) || format != AUDIO_S16SYS || channels != 2) {
        Debug::LogWarning("Audio: the device did not keep 16-bit stereo; playing silently");
        return;
    }
    mMixer = std::make_unique<VoiceMixer>(frequency);
    mLimiter = std::make_unique<Limiter>(frequency);
    mPostMix = {mMixer.get(), mLimiter.get()};
    Mix_SetPostMix(RunPostMix, &mPostMix);
}

const char* MixerOutput::driverName() const {
    const char* name = SDL_GetCurrentAudioDriver();
    return name ? name : "";
}

int MixerOutput::Start(const std::shared_ptr<AudioClip>& clip, bool loop, float gain, float pan, bool paused,
                       bool followsWorld) {
    Collect();
    auto free = std::find_if(mChannels.begin(), mChannels.end(), [](const Channel& c) { return !c.used; });
    if (free == mChannels.end() || !clip || clip->frames() <= 0) return -1;
    int ch = static_cast<int>(free - mChannels.begin());
    *free = Channel{};
    free->used = true;
    free->clip = clip;
    SetGain(ch, gain, pan);
    mMixer->Play(ch, {clip->samples.data(), clip->frames(), clip->channels, clip->frequency}, loop, paused,
                 followsWorld);
    return ch;
}

void MixerOutput::SetPaused(int channel, bool paused) {
    mMixer->SetPaused(channel, paused);
}

void MixerOutput::SetGain(int channel, float gain, float pan) {
    if (channel < 0 || channel >= kChannels) return;
    Channel& c = mChannels[static_cast<size_t>(channel)];
    int volume = MixVolume(gain);
    pan = std::clamp(pan, -1.0f, 1.0f);
    int left = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f - pan)));
    int right = static_cast<int>(std::lround(255 * std::min(1.0f, 1.0f + pan)));
    if (volume == c.volume && left == c.left && right == c.right) return;
    c.volume = volume;
    c.left = left;
    c.right = right;
    const float v = static_cast<float>(volume) / kFullVolume;
    mMixer->SetGain(channel, v * static_cast<float>(left) / 255.0f, v * static_cast<float>(right) / 255.0f);
}

void MixerOutput::Halt(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    mMixer->Stop(channel);
    mChannels[static_cast<size_t>(channel)] = Channel{};
}

void MixerOutput::Release(int channel) {
    if (channel < 0 || channel >= kChannels) return;
    // The channel stays in use until Collect finds it silent, so Start cannot hand it out earlier.
    mChannels[static_cast<size_t>(channel)].draining = true;
}

void MixerOutput::Collect() {
    for (int i = 0; i < kChannels; ++i) {
        Channel& c = mChannels[static_cast<size_t>(i)];
        if (!c.used || !c.draining || mMixer->Playing(i)) continue;
        mMixer->Stop(i);
        c = Channel{};
    }
}
