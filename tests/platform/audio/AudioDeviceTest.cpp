/*
 * Drives audio sources through engine frames and checks clip positions, voice counts and the log
 * of started sounds, mostly in a headless run where time advances without any output. The helpers
 * make a clip of a chosen length and a speaker object to play it, and AudioDevice tracks the
 * resulting voices. Pause, volume, time scale and the log of starts are static state that outlives
 * a single source. The last tests open real outputs on SDL's dummy driver to cover late joining,
 * channel reuse and openings that were abandoned.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MixerOutput.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

namespace {

// Seconds that one engine frame is expected to advance; positions below are written as multiples
// of it.
constexpr float kFrame = 1.0f / 30.0f;

// Makes a mono clip at 22050 Hz filled with a constant sample value, since these tests measure
// time and not sound: 0.5 s gives 11025 samples. The path is what the log of started sounds
// reports.
std::shared_ptr<AudioClip> Clip(float seconds, const char* path = "Sounds/Test") {
    auto clip =
        AudioClip::FromSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 22050), 100), 1, 22050);
    clip->path = path;
    return clip;
}

} // namespace

class AudioDeviceTest : public EngineTest {
protected:
    // The object stays inactive while the source is set up, because activating it with playOnAwake
    // still on would start the clip. The source comes back silent, and the test decides when to
    // play.
    AudioSource* NewSource(const std::shared_ptr<AudioClip>& clip = nullptr, bool loop = false) {
        GameObject* go = GameObject::Create("Speaker");
        go->SetActive(false);
        auto* s = go->AddComponent<AudioSource>();
        s->clip = clip;
        s->loop = loop;
        s->playOnAwake = false;
        go->SetActive(true);
        return s;
    }
    // Asks for the current device on each call, so it stays right after a test shuts the engine
    // down and starts it again. An engine must be running.
    AudioDevice& Device() { return *AudioDevice::Current(); }
};

TEST_F(AudioDeviceTest, HeadlessRunOpensNoOutput) {
    EXPECT_FALSE(Device().hasOutput());
}

TEST_F(AudioDeviceTest, ClipEndsAfterItsLengthAndLoopsWrap) {
    AudioSource* once = NewSource(Clip(0.5f));
    AudioSource* looped = NewSource(Clip(0.5f), true);
    once->Play();
    looped->Play();
    // Fourteen frames are about 0.467 s, just short of the 0.5 s clip; two more take it past the
    // end.
    Engine::Get().RunFrames(14);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 14 * kFrame, 1e-4);
    Engine::Get().RunFrames(2);
    EXPECT_FALSE(once->isPlaying());
    // A clip that has run out reports position 0 and not its length.
    EXPECT_EQ(once->time(), 0.0f);
    Engine::Get().RunFrames(4);
    EXPECT_TRUE(looped->isPlaying());
    // Twenty frames are about 0.667 s, so the loop has wrapped once and stands near 0.167 s.
    EXPECT_NEAR(looped->time(), 20 * kFrame - 0.5f, 1e-4);
}

// Bullet time slows the world's sounds with it; a source that ignores the time scale (the
// music) keeps its speed. A held world (scale 0) holds its sounds where they are.
TEST_F(AudioDeviceTest, SoundsFollowTheWorldsTimeScaleUnlessTheirSourceIgnoresIt) {
    struct Case {
        float scale;
        bool ignores;
        float advanced; // clip seconds per real second
    };
    for (Case c : {Case{0.5f, false, 0.5f}, Case{0.05f, false, 0.05f}, Case{0.0f, false, 0.0f},
                   Case{0.5f, true, 1.0f}, Case{1.0f, false, 1.0f}}) {
        // Four seconds outlast the one second that is run, so no case reaches the clip's end and
        // resets its position.
        AudioSource* s = NewSource(Clip(4.0f));
        s->ignoreTimeScale = c.ignores;
        s->Play();
        Time::timeScale = c.scale;
        Engine::Get().RunFrames(30);
        // The scale is static, so it is put back before the next case starts and before the frame
        // that completes the Destroy.
        Time::timeScale = 1;
        EXPECT_NEAR(s->time(), c.advanced, 1e-3) << "scale " << c.scale << " ignores " << c.ignores;
        Object::Destroy(s->gameObject());
        Engine::Get().RunFrames(1);
    }
}

TEST_F(AudioDeviceTest, OneShotsMixOverTheMainClipAndAreLogged) {
    AudioSource* s = NewSource(Clip(1.0f, "Sounds/Music"), true);
    s->volume = 0.5f;
    s->Play();
    auto shot = Clip(0.2f, "Sounds/Shot");
    s->PlayOneShot(shot, 0.8f);
    s->PlayOneShot(shot, 1.0f);
    // The looping music and both one-shots have a voice of their own; a one-shot does not replace
    // the main clip.
    EXPECT_EQ(Device().VoiceCount(), 3u);
    auto played = AudioDevice::Played();
    ASSERT_EQ(played.size(), 3u);
    EXPECT_EQ(played[0].clip, "Sounds/Music");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[1].clip, "Sounds/Shot");
    EXPECT_TRUE(played[1].oneShot);
    // The log holds the source volume times the shot's own scale: 0.5 * 0.8 = 0.4, and 0.5 * 1.0 =
    // 0.5 for the second.
    EXPECT_FLOAT_EQ(played[1].volume, 0.4f);
    EXPECT_FLOAT_EQ(played[2].volume, 0.5f);
    EXPECT_EQ(played[2].source, "Speaker");

    Engine::Get().RunFrames(7); // the one-shots run out, the music goes on
    EXPECT_EQ(Device().VoiceCount(), 1u);
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_EQ(Device().VoiceCount(), 0u);
}

TEST_F(AudioDeviceTest, TheLogKeepsTheLatestStartsOldestFirst) {
    AudioSource* s = NewSource(Clip(1.0f, "Sounds/Music"), false);
    auto shot = Clip(0.01f, "Sounds/Shot");
    s->Play();
    // With the music this makes kPlayedKept + 3 starts, three more than the log holds, so the
    // music and the first two shots drop out. Stop keeps voices from piling up and leaves the log
    // alone.
    for (size_t i = 0; i < AudioDevice::kPlayedKept + 2; ++i) {
        s->PlayOneShot(shot, 1.0f);
        s->Stop();
    }
    auto played = AudioDevice::Played();
    ASSERT_EQ(played.size(), AudioDevice::kPlayedKept);
    EXPECT_EQ(played.front().clip, "Sounds/Shot") << "the music's start has been pushed out";
    EXPECT_EQ(played.back().clip, "Sounds/Shot");
    s->Play();
    EXPECT_EQ(AudioDevice::Played().back().clip, "Sounds/Music") << "the newest entry comes last";
    AudioDevice::ClearPlayed();
    EXPECT_TRUE(AudioDevice::Played().empty());
}

TEST_F(AudioDeviceTest, ListenerPauseHoldsEverythingAndNewSoundsWait) {
    AudioSource* s = NewSource(Clip(1.0f));
    s->Play();
    Engine::Get().RunFrames(3);
    AudioListener::pause = true;
    s->PlayOneShot(Clip(0.1f));
    // Sixty frames are two seconds, enough to finish both the 1 s clip and the 0.1 s one-shot if
    // the pause did not hold them.
    Engine::Get().RunFrames(60);
    EXPECT_NEAR(s->time(), 3 * kFrame, 1e-4);
    EXPECT_EQ(Device().VoiceCount(), 2u); // the short one-shot has not run out either
    EXPECT_TRUE(s->isPlaying());
    AudioListener::pause = false;
    Engine::Get().RunFrames(3);
    EXPECT_NEAR(s->time(), 6 * kFrame, 1e-4);
    // The three frames since the pause ended use up the one-shot's 0.1 s, which leaves the main
    // clip alone.
    EXPECT_EQ(Device().VoiceCount(), 1u);
}

TEST_F(AudioDeviceTest, SourcePauseAndUnPause) {
    AudioSource* s = NewSource(Clip(1.0f));
    s->Play();
    Engine::Get().RunFrames(3);
    s->Pause();
    // A paused source reports that it is not playing but keeps its position, unlike one that has
    // run out. UnPause goes on from there, so one more frame gives four.
    EXPECT_FALSE(s->isPlaying());
    Engine::Get().RunFrames(10);
    EXPECT_NEAR(s->time(), 3 * kFrame, 1e-4);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    Engine::Get().RunFrames(1);
    EXPECT_NEAR(s->time(), 4 * kFrame, 1e-4);
}

TEST_F(AudioDeviceTest, PlayRestartsAndNothingPlaysWithoutAClip) {
    AudioSource* s = NewSource(Clip(1.0f));
    s->Play();
    Engine::Get().RunFrames(5);
    s->Play();
    EXPECT_EQ(s->time(), 0.0f);
    // The second Play takes the place of the first voice instead of adding another.
    EXPECT_EQ(Device().VoiceCount(), 1u);

    AudioSource* empty = NewSource();
    empty->Play();
    empty->PlayOneShot(nullptr);
    EXPECT_FALSE(empty->isPlaying());
    // The one voice still belongs to the first source: playing without a clip starts nothing.
    EXPECT_EQ(Device().VoiceCount(), 1u);
}

TEST_F(AudioDeviceTest, SourceFallsSilentWhenDisabledOrDestroyedAndPlaysOnAwake) {
    GameObject* go = GameObject::Create("Radio");
    go->SetActive(false);
    auto* s = go->AddComponent<AudioSource>();
    s->clip = Clip(1.0f);
    go->SetActive(true); // playOnAwake
    EXPECT_TRUE(s->isPlaying());
    s->PlayOneShot(Clip(0.5f));
    // Deactivating ends the one-shot as well as the main clip, and activating again starts the
    // main clip anew through playOnAwake.
    go->SetActive(false);
    EXPECT_EQ(Device().VoiceCount(), 0u);
    go->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    Object::Destroy(go);
    // Destroy takes effect with the frame, so the count is read after it.
    Engine::Get().RunFrames(1);
    EXPECT_EQ(Device().VoiceCount(), 0u);
}

TEST_F(AudioDeviceTest, NewRunStartsUnpaused) {
    AudioListener::pause = true;
    AudioListener::volume = 0.2f;
    // Both listener settings are static, so without a reset at launch a pause left by one run
    // would silence the next.
    Relaunch();
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_EQ(AudioListener::volume, 1.0f);
}

// A windowed run opens the device on a worker: the first frames do not wait for it, and what
// started sounding before it was ready plays on it once it is.
TEST_F(AudioDeviceTest, SoundsStartedBeforeTheDeviceOpensJoinItOnceOpen) {
    // The dummy driver opens at once, so the one-shot is still near its start when it joins.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The fixture starts headless, so the engine is started again with the same directories but
    // with real output wanted.
    Engine::Get().Shutdown();
    EngineConfig c;
    c.headless = false;
    c.dataDir = mDataDir;
    c.resourceDir = mResourceDir;
    Engine::Get().Init(c);
    EXPECT_FALSE(Device().hasOutput()) << "nothing waited for the device";
    AudioSource* music = NewSource(Clip(0.5f), true);
    AudioSource* kick = NewSource(Clip(2.0f));
    // StartVoice is called directly because it returns the voice's id, which VoiceAudible needs.
    const uint64_t loop = Device().StartVoice(*music, music->clip, true, 1, false);
    const uint64_t once = Device().StartVoice(*kick, kick->clip, false, 1, true);
    EXPECT_FALSE(Device().VoiceAudible(loop));
    // Waits at most 200 turns of at least 5 ms, about a second or more, and runs frames meanwhile
    // as the game would.
    for (int i = 0; i < 200 && !Device().hasOutput(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Engine::Get().Frame();
    }
    ASSERT_TRUE(Device().hasOutput());
    EXPECT_TRUE(Device().VoiceAudible(loop));
    EXPECT_TRUE(Device().VoiceAudible(once));
    const uint64_t later = Device().StartVoice(*kick, kick->clip, false, 1, true);
    EXPECT_TRUE(Device().VoiceAudible(later));
}

// The window path, on SDL's dummy driver (the tests set SDL_AUDIODRIVER=dummy).
TEST(AudioMixerOutput, ChannelsAreHandedOutUntilFreed) {
    auto out = MixerOutput::Open();
    ASSERT_TRUE(out);
    auto clip = Clip(0.5f);
    std::vector<int> channels;
    // The clips loop, so no channel falls free by itself while the rest are filled. Channels are
    // handed out in order from 0.
    for (int i = 0; i < MixerOutput::kChannels; ++i)
        channels.push_back(out->Start(clip, true, 0.5f, 0.0f, false, true));
    for (int i = 0; i < MixerOutput::kChannels; ++i)
        EXPECT_EQ(channels[static_cast<size_t>(i)], i);
    // With all channels taken, Start returns -1 and does not cut off a playing sound.
    EXPECT_EQ(out->Start(clip, false, 1, 0, false, true), -1);
    out->Halt(7);
    // Halt frees its channel at once, and 7 is the only one free, so the next Start must get it.
    EXPECT_EQ(out->Start(clip, false, 1, -1, true, true), 7);
    // A released channel is only reused once the mixer has played it out (looping: never).
    out->Release(3);
    EXPECT_EQ(out->Start(clip, false, 1, 0, false, true), -1);
}

// An opening left behind at the end of a run (a sound server that does not answer) holds back
// the shutdown of SDL and the next opening until it ends, and what it opened is then closed.
TEST(AudioMixerOutput, AbandonedOpeningsAreWaitedForByTheNextOne) {
    // The final 0 keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // A promise left unfulfilled plays the part of an opening that hangs, and lets the test choose
    // the moment it ends.
    std::promise<MixerOutput::Opened> stuck;
    MixerOutput::Abandon(stuck.get_future());
    EXPECT_FALSE(MixerOutput::SettleAbandoned());
    std::future<MixerOutput::Opened> next = MixerOutput::OpenInBackground();
    // The pending opening now belongs to the background one, so nothing abandoned is left to
    // settle although the promise is still unfulfilled.
    EXPECT_TRUE(MixerOutput::SettleAbandoned()) << "the next opening took it over";
    EXPECT_NE(next.wait_for(std::chrono::milliseconds(50)), std::future_status::ready)
        << "it cannot open before the abandoned one has ended";
    // An empty result ends the stuck opening, which lets the next one proceed; get() then blocks
    // until that has finished.
    stuck.set_value({});
    MixerOutput::Opened opened = next.get();
    EXPECT_TRUE(opened.output) << opened.error;
}
