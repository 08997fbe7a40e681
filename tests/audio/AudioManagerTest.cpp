/*
 * Drives the audio manager against the test engine and reads the results from the device's list of
 * played clips, from the state of the audio sources and from the log. Each test builds its own
 * manager from packs of silent clips that are told apart by path alone. Plays, loops, music,
 * muting, vibration and sharing are covered, and the last test loads the manager from a fixture
 * prefab instead. Where an effect needs the engine to advance, such as a destroyed object going
 * away, the test runs frames before it looks.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/NativeTool.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "support/TestEngine.h"

namespace {

// A silent mono clip; the default 0.3 seconds at 22050 samples a second makes 6615 samples. The
// path is set by hand because it is the name under which a play shows up in the device's list.
std::shared_ptr<AudioClip> Clip(const std::string& path, float seconds = 0.3f) {
    auto clip = AudioClip::FromSamples(std::vector<int16_t>(static_cast<size_t>(seconds * 22050)), 1, 22050);
    clip->path = path;
    return clip;
}

SoundPack Pack(SoundType type, std::vector<std::string> paths) {
    SoundPack p;
    p.myType = type;
    for (const auto& path : paths)
        p.myClips.push_back(Clip(path));
    return p;
}

// A multiset keeps repeated plays of one clip, so count() tells how often it was played; the order
// of plays is lost.
std::multiset<std::string> PlayedClips() {
    std::multiset<std::string> out;
    for (const auto& p : AudioDevice::Played())
        out.insert(p.clip);
    return out;
}

} // namespace

class AudioManagerTest : public EngineTest {
protected:
    // The manager as a scene holds it: packs filled in before it wakes.
    AudioManager* MakeManager(std::vector<SoundPack> packs) {
        GameObject* go = GameObject::Create("AudioManager");
        // The object is inactive while the component is added, which holds back Awake until
        // SetActive(true). Without this the manager would wake before its packs are assigned.
        go->SetActive(false);
        auto* m = go->AddComponent<AudioManager>();
        m->soundPacks = std::move(packs);
        go->SetActive(true);
        return m;
    }
};

TEST_F(AudioManagerTest, InitializeAddsMissingListenerAndSources) {
    AudioManager* m = MakeManager({});
    EXPECT_EQ(AudioManager::Instance(), m);
    ASSERT_TRUE(m->mAudioListener);
    ASSERT_TRUE(m->mMusicPlayer);
    ASSERT_TRUE(m->mSoundPlayer);
    // Music and sounds need a source each, or stopping the music or changing its volume would also
    // affect the sounds.
    EXPECT_NE(m->mMusicPlayer.Get(), m->mSoundPlayer.Get());
    EXPECT_EQ(m->gameObject()->GetComponents<AudioSource>().size(), 2u);
}

TEST_F(AudioManagerTest, LaterPackOfAKindReplacesTheEarlierOne) {
    AudioManager* m =
        MakeManager({Pack(SoundType::Kick_Normal, {"Old_1", "Old_2"}), Pack(SoundType::Enemy_Die, {"Die"}),
                     Pack(SoundType::Kick_Normal, {"New_1"})});
    EXPECT_EQ(m->ClipsOf(SoundType::Kick_Normal), &m->soundPacks[2].myClips); // the pack's own list
    // The clip of a kind is picked at random, so a single play could hit New_1 by luck even if the
    // old clips were still in the pool. Thirty out of thirty rules that out in practice.
    for (int i = 0; i < 30; ++i)
        m->PlaySound(SoundType::Kick_Normal);
    EXPECT_EQ(PlayedClips().count("New_1"), 30u);
    m->PlaySound(SoundType::Enemy_Die);
    EXPECT_EQ(PlayedClips().count("Die"), 1u);
}

TEST_F(AudioManagerTest, EveryClipOfAKindIsReachable) {
    AudioManager* m = MakeManager({Pack(SoundType::Crumble_Pot, {"A", "B", "C"})});
    // About 30 plays each are expected from 90, so the bound of more than 10 leaves wide room for
    // chance while still catching a clip that is hardly ever picked.
    for (int i = 0; i < 90; ++i)
        m->PlaySound(SoundType::Crumble_Pot);
    auto played = PlayedClips();
    for (const char* c : {"A", "B", "C"}) {
        EXPECT_GT(played.count(c), 10u) << c; // roughly a third each
    }
}

// Covers both ways a kind can lack clips: a pack that is there but empty (Fall_Water) and no pack
// at all (the others). The null object given to PlaySound3D must be harmless too, and none of the
// calls may log a warning.
TEST_F(AudioManagerTest, KindsWithoutClipsAreSilentAndQuiet) {
    AudioManager* m = MakeManager({Pack(SoundType::Fall_Water, {})});
    m->PlaySound(SoundType::Fall_Water);
    m->PlaySound(SoundType::None);
    m->PlayBGMusic(SoundType::Bomb_Explode);
    EXPECT_EQ(m->PlaySoundLoop(SoundType::Kick_Door), nullptr);
    m->PlaySound3D(nullptr, SoundType::Fall_Water);
    EXPECT_TRUE(AudioDevice::Played().empty());
    EXPECT_TRUE(TakeWarnings().empty());
}

TEST_F(AudioManagerTest, SoundOffPausesWhatPlaysSilencesNewPlaysAndOnResumes) {
    AudioManager* m =
        MakeManager({Pack(SoundType::Bomb_Explode, {"Boom"}), Pack(SoundType::Kick_Normal, {"Kick"})});
    m->PlayBGMusic(SoundType::Bomb_Explode);
    AudioSource* music = m->mMusicPlayer.Get();
    Engine::Get().RunFrames(3);
    // The playback position is the evidence here: it must stand still through the 30 muted frames
    // and move on from the same place afterwards.
    float before = music->time();

    m->SetSoundOn(false);
    EXPECT_FALSE(m->mIsSoundOn);
    EXPECT_TRUE(AudioListener::pause);
    m->PlaySound(SoundType::Kick_Normal);
    m->PlayBGMusic(SoundType::Bomb_Explode);
    EXPECT_EQ(m->PlaySoundLoop(SoundType::Kick_Normal), nullptr);
    Engine::Get().RunFrames(30);
    EXPECT_FLOAT_EQ(music->time(), before);
    // Only the first music start is in the list; the sound, the second music request and the loop
    // asked for while muted never reached the device.
    EXPECT_EQ(AudioDevice::Played().size(), 1u);

    m->SetSoundOn(true);
    // The position moves only as frames run, so one is needed before it can be seen to have
    // advanced.
    Engine::Get().RunFrames(1);
    EXPECT_GT(music->time(), before);
    m->PlaySound(SoundType::Kick_Normal);
    EXPECT_EQ(PlayedClips().count("Kick"), 1u);
}

// A level that starts muted asks for its music while sound is off; switching sound on in the
// middle of it starts the music last asked for (and no music that was stopped since).
TEST_F(AudioManagerTest, MusicAskedForWhileMutedStartsWhenSoundComesOn) {
    AudioManager* m =
        MakeManager({Pack(SoundType::Bomb_Explode, {"MainLoop"}), Pack(SoundType::Fall_Water, {"PlayLoop"})});
    m->SetSoundOn(false);
    m->PlayBGMusic(SoundType::Bomb_Explode, 0.5f);
    m->PlayBGMusic(SoundType::Fall_Water, 0.5f);
    Engine::Get().RunFrames(3);
    EXPECT_TRUE(AudioDevice::Played().empty());

    m->SetSoundOn(true);
    AudioSource* music = m->mMusicPlayer.Get();
    EXPECT_TRUE(music->isPlaying());
    // Comparing the whole set shows that the later request replaced the earlier one: MainLoop must
    // not have been played even briefly.
    EXPECT_EQ(PlayedClips(), std::multiset<std::string>{"PlayLoop"});
    // 0.5 and not 0.25: the two muted requests did not both scale the volume, only the one that
    // was really started.
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(music->ignoreTimeScale);

    // Off and on again resumes the same music rather than starting it twice.
    m->SetSoundOn(false);
    m->SetSoundOn(true);
    EXPECT_EQ(AudioDevice::Played().size(), 1u);

    // Stopping must also forget the remembered request, or the next switch to on would bring the
    // music back. The count of 1 shows that nothing new was started.
    m->StopBGMusic();
    m->SetSoundOn(false);
    m->SetSoundOn(true);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(AudioDevice::Played().size(), 1u);
}

TEST_F(AudioManagerTest, SoundOffOutlivesTheManager) {
    AudioManager* m = MakeManager({});
    m->SetSoundOn(false);
    Object::Destroy(m->gameObject());
    // Destroy takes effect as the engine runs a frame, so the instance is checked only after one.
    // The pause flag belongs to the listener class, not to the manager, and so stays set.
    Engine::Get().RunFrames(1);
    EXPECT_EQ(AudioManager::Instance(), nullptr);
    EXPECT_TRUE(AudioListener::pause);
}

TEST_F(AudioManagerTest, LoopsAndMusic) {
    AudioManager* m = MakeManager({Pack(SoundType::Fall_Water, {"Water"})});
    AudioSource* loop = m->PlaySoundLoop(SoundType::Fall_Water, 0.5f);
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->gameObject(), m->gameObject());
    EXPECT_TRUE(loop->loop);
    EXPECT_FLOAT_EQ(loop->volume, 0.5f);
    Engine::Get().RunFrames(30); // longer than the clip
    EXPECT_TRUE(loop->isPlaying());
    // StopSoundLoop silences the source at once, but the source itself goes away with the next
    // frame. The raw pointer may therefore be used only until that frame runs; the Ref can be
    // tested afterwards, as it turns false when its object is destroyed.
    Ref<AudioSource> kept(loop);
    m->StopSoundLoop(loop);
    EXPECT_FALSE(loop->isPlaying());
    Engine::Get().RunFrames(1);
    EXPECT_FALSE(kept);
    m->StopSoundLoop(nullptr);

    // Each music start scales the source's current volume again.
    m->PlayBGMusic(SoundType::Fall_Water, 0.5f);
    m->PlayBGMusic(SoundType::Fall_Water, 0.5f);
    AudioSource* music = m->mMusicPlayer.Get();
    // The source starts at full volume, so two starts at 0.5 give 1 * 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(music->volume, 0.25f);
    EXPECT_TRUE(music->isPlaying());
    m->StopBGMusic();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->clip, nullptr);
}

TEST_F(AudioManagerTest, DestroyedSoundSourceIsReplacedOnNextPlay) {
    AudioManager* m = MakeManager({Pack(SoundType::Kick_Door, {"Door"})});
    // Only the source component is destroyed; the manager lives on and has to notice the dead
    // reference at its next play.
    Object::Destroy(m->mSoundPlayer.Get());
    Engine::Get().RunFrames(1);
    ASSERT_FALSE(m->mSoundPlayer);
    m->PlaySound(SoundType::Kick_Door, 0.7f);
    ASSERT_TRUE(m->mSoundPlayer);
    ASSERT_EQ(AudioDevice::Played().size(), 1u);
    EXPECT_FLOAT_EQ(AudioDevice::Played()[0].volume, 0.7f);
}

TEST_F(AudioManagerTest, VibrationOffNeverReachesTheNativeTool) {
    LogLevel level = Debug::Level();
    // The vibration call is seen only through its log line, so the level is lowered for this test
    // and put back at the end; otherwise the change would leak into later tests.
    Debug::SetLevel(LogLevel::Debug);
    AudioManager* m = MakeManager({});
    m->Shake(ShakeType::Medium, 1.0f);
    EXPECT_TRUE(Logged("NativeTool: vibrate strength 1 intensity 1"));
    // Drops the line of the first shake, which would otherwise make the check for silence below
    // fail.
    mLog.clear();
    m->SetVibrateOn(false);
    m->Shake(ShakeType::Heavy, 1.0f);
    m->Shake(ShakeType::Light, 0.8f);
    EXPECT_FALSE(Logged("NativeTool"));
    Debug::SetLevel(level);
}

TEST_F(AudioManagerTest, ShareKeepsTheResultCallbackWithoutRaisingIt) {
    int calls = 0;
    NativeTool::Share("Kickline", "https://example.invalid/page", [&calls](bool) { ++calls; });
    EXPECT_TRUE(NativeTool::mShareResultDel);
    EXPECT_EQ(calls, 0);
    // The callback is held in a static and refers to the local counter, so it must be cleared
    // before this function returns.
    NativeTool::mShareResultDel = nullptr;
}

// The game scene's manager, as handed to the scene: every kind has its three generated clips.
TEST_F(AudioManagerTest, SceneDataGivesEveryKindItsClips) {
    std::string error;
    auto prefab = Prefab::FromFile(FixtureDir() + "/audio/AudioManager.json", error);
    ASSERT_TRUE(prefab) << error;
    GameObject* go = Object::Instantiate(prefab);
    ASSERT_TRUE(go);
    AudioManager* m = go->GetComponent<AudioManager>();
    ASSERT_EQ(AudioManager::Instance(), m);
    for (SoundType t :
         {SoundType::Kick_Normal, SoundType::Kick_Door, SoundType::Enemy_Die, SoundType::Crumble_Wood,
          SoundType::Crumble_Pot, SoundType::Crumble_Wall, SoundType::Fall_Water, SoundType::Bomb_Explode}) {
        const auto* clips = m->ClipsOf(t);
        ASSERT_NE(clips, nullptr) << EnumName(t);
        ASSERT_EQ(clips->size(), 3u) << EnumName(t);
        for (const auto& c : *clips) {
            ASSERT_TRUE(c) << EnumName(t);
            // The bounds catch clips that loaded empty or with a badly wrong length, without tying
            // the test to exact durations.
            EXPECT_GT(c->length(), 0.1f) << c->path;
            EXPECT_LT(c->length(), 1.0f) << c->path;
        }
    }
    EXPECT_EQ(m->ClipsOf(SoundType::None), nullptr);
    EXPECT_TRUE(TakeWarnings().empty());
}
