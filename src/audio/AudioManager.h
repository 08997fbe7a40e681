#pragma once
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "audio/ShakeType.h"
#include "audio/SoundPack.h"
#include "audio/SoundType.h"
#include "framework/S_MonoSingleton.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Ref.h"

// Plays the game's sounds and forwards vibration requests, gated by the sound and vibration
// switches. One per game scene; the level run applies the stored switches to each new one.
// Every play picks a random clip of the kind; a kind without clips is silent.
class AudioManager : public S_MonoSingleton<AudioManager> {
public:
    // Off pauses all audio of the application (it stays paused across scene loads until the
    // next SetSoundOn(true)); on resumes it, and starts the music last asked for while it was off.
    void SetSoundOn(bool pIsOn);
    void SetVibrateOn(bool pIsOn) { mIsVibrateOn = pIsOn; }

    // Once on the shared sound source; overlapping calls mix.
    void PlaySound(SoundType pType, float pVolumeScale = 1.0f);
    // Once on the caller's own (positioned) source, at volume scale 1.
    void PlaySound3D(AudioSource* pAudioSrc, SoundType pType);
    // Loops on a new source on the manager's object, which the caller keeps and hands back to
    // StopSoundLoop; none when sound is off or the kind has no clips.
    AudioSource* PlaySoundLoop(SoundType pType, float pVolumeScale = 1.0f);
    void StopSoundLoop(AudioSource* pAudioSrc);
    // Loops on the music source; the scale multiplies the source's current volume each call.
    // With sound off it plays nothing but is remembered until StopBGMusic.
    void PlayBGMusic(SoundType pType, float pVolumeScale = 1.0f);
    void StopBGMusic();
    void Shake(ShakeType pType, float pIntensity);

    // The clips that play a kind (the pack's own list); null when none are set.
    const std::vector<std::shared_ptr<AudioClip>>* ClipsOf(SoundType pType) const;

    Ref<AudioListener> mAudioListener;
    Ref<AudioSource> mMusicPlayer;
    Ref<AudioSource> mSoundPlayer;
    std::vector<SoundPack> soundPacks;
    bool mIsSoundOn = true;
    bool mIsVibrateOn = true;

protected:
    void Initialize() override;

private:
    std::shared_ptr<AudioClip> RandomClip(SoundType pType);
    AudioSource* EnsureSource(Ref<AudioSource>& pSource);
    void ResumeWantedMusic();

    // Kind -> index in soundPacks of the pack whose list plays it (the last pack of the kind).
    std::map<SoundType, size_t> mSoundDic;
    // Fixed seed: the same input gives the same run.
    std::mt19937 mRandom{20240601u};
    // The music last asked for and not stopped since.
    bool mMusicWanted = false;
    SoundType mMusicType = SoundType::None;
    float mMusicScale = 1;
};
