/*
 * Resamples the active voices to the device rate and adds them to a 16-bit stereo buffer. Mix
 * walks the buffer in blocks, pulling one interpolated frame at a time from Next and summing in
 * floats. Control calls and Mix share the voice slots under mLock, so a change lands between whole
 * Mix calls.
 */
#include "platform/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Assert.h"

VoiceMixer::VoiceMixer(int deviceRate) : mDeviceRate(std::max(deviceRate, 1)) {}

void VoiceMixer::Play(int slot, const Source& source, bool loop, bool paused, bool followsWorld) {
    if (!Valid(slot)) return;
    std::lock_guard<std::mutex> hold(mLock);
    Voice& v = mVoices[static_cast<size_t>(slot)];
    v = Voice{};
    v.source = source;
    v.source.channels = std::clamp(source.channels, 1, 2);
    v.loop = loop;
    v.paused = paused;
    v.followsWorld = followsWorld;
    // An empty source never becomes active, so Next can count on at least one frame.
    v.active = source.samples && source.frames > 0;
}

void VoiceMixer::SetPaused(int slot, bool paused) {
    if (!Valid(slot)) return;
    std::lock_guard<std::mutex> hold(mLock);
    mVoices[static_cast<size_t>(slot)].paused = paused;
}

void VoiceMixer::SetGain(int slot, float left, float right) {
    if (!Valid(slot)) return;
    std::lock_guard<std::mutex> hold(mLock);
    Voice& v = mVoices[static_cast<size_t>(slot)];
    v.left = left;
    v.right = right;
}

// Once this returns, Mix no longer reads the slot's samples, so the caller may let go of the clip.
void VoiceMixer::Stop(int slot) {
    if (!Valid(slot)) return;
    std::lock_guard<std::mutex> hold(mLock);
    mVoices[static_cast<size_t>(slot)] = Voice{};
}

bool VoiceMixer::Playing(int slot) const {
    if (!Valid(slot)) return false;
    std::lock_guard<std::mutex> hold(mLock);
    return mVoices[static_cast<size_t>(slot)].active;
}

double VoiceMixer::Position(int slot) const {
    if (!Valid(slot)) return 0;
    std::lock_guard<std::mutex> hold(mLock);
    const Voice& v = mVoices[static_cast<size_t>(slot)];
    return v.active ? v.position : 0;
}

// Blends the two frames around the position: at 10.25 it gives three quarters of frame 10 and one
// quarter of frame 11. False means the position has passed the end, and nothing was written.
bool VoiceMixer::Next(Voice& v, float step, float& left, float& right) const {
    const Source& s = v.source;
    KL_ASSERT(v.position >= 0 && s.channels >= 1 && s.channels <= 2,
              "a voice reads forwards through a mono or stereo clip");
    const auto i = static_cast<int>(v.position);
    if (i >= s.frames) return false;
    const auto frac = static_cast<float>(v.position - i);
    // The frame after the clip's last is its first when it loops, silence when it does not.
    const int j = i + 1 < s.frames ? i + 1 : (v.loop ? 0 : -1);
    auto at = [&](int frame, int channel) {
        return frame < 0 ? 0.0f : static_cast<float>(s.samples[frame * s.channels + channel]);
    };
    // For mono this is 0, so both sides read the same sample.
    const int rc = s.channels - 1;
    left = at(i, 0) + (at(j, 0) - at(i, 0)) * frac;
    right = at(i, rc) + (at(j, rc) - at(i, rc)) * frac;
    v.position += step;
    // The overshoot is kept so the loop stays in time: in 100 frames, 99.75 plus 0.5 wraps to
    // 0.25.
    if (v.position >= s.frames && v.loop) v.position = std::fmod(v.position, static_cast<double>(s.frames));
    return true;
}

void VoiceMixer::Mix(int16_t* stream, int frames) {
    std::lock_guard<std::mutex> hold(mLock);
    const float world = mWorldRate.load(std::memory_order_relaxed);
    const int block = static_cast<int>(mBlock.size() / 2);
    for (int start = 0; start < frames; start += block) {
        const int n = std::min(block, frames - start);
        std::fill(mBlock.begin(), mBlock.begin() + 2 * n, 0.0f);
        for (Voice& v : mVoices) {
            if (!v.active || v.paused) continue;
            // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz device steps 0.5, or
            // 0.25 with the world at half speed.
            const float step = static_cast<float>(v.source.frequency) / static_cast<float>(mDeviceRate) *
                               (v.followsWorld ? world : 1.0f);
            for (int f = 0; f < n; ++f) {
                float l = 0, r = 0;
                if (!Next(v, step, l, r)) {
                    v.active = false;
                    break;
                }
                mBlock[2 * static_cast<size_t>(f)] += l * v.left;
                mBlock[2 * static_cast<size_t>(f) + 1] += r * v.right;
            }
        }
        int16_t* out = stream + 2 * start;
        for (int k = 0; k < 2 * n; ++k) {
            const float sum = static_cast<float>(out[k]) + mBlock[static_cast<size_t>(k)];
            // Clamped before narrowing, so 30000 plus 10000 gives 32767 and does not wrap
            // negative.
            out[k] = static_cast<int16_t>(std::lround(std::clamp(sum, -32768.0f, 32767.0f)));
        }
    }
}
