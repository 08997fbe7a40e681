/*
 * Turns a sound kind into a random clip of its pack and plays it on one of the manager's audio
 * sources. Initialize builds the kind-to-index map that every clip lookup reads, so a play before
 * it finds no clip. The play calls test the sound switch before they pick a clip, and PlayBGMusic
 * alone notes its request first, which lets SetSoundOn start that music later.
 */
#include "audio/AudioManager.h"

#include "audio/NativeTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(AudioManager, MonoBehaviour) {
    t.Field("mAudioListener", &AudioManager::mAudioListener);
    t.Field("mMusicPlayer", &AudioManager::mMusicPlayer);
    t.Field("mSoundPlayer", &AudioManager::mSoundPlayer);
    t.Field("soundPacks", &AudioManager::soundPacks);
    t.Field("mIsSoundOn", &AudioManager::mIsSoundOn);
    t.Field("mIsVibrateOn", &AudioManager::mIsVibrateOn);
}

void AudioManager::Initialize() {
    // Indexes stay valid when the vector reallocates, where pointers would not, but reordering
    // soundPacks calls for a rebuild.
    mSoundDic.clear();
    for (size_t i = 0; i < soundPacks.size(); ++i)
        mSoundDic[soundPacks[i].myType] = i;
    if (!mAudioListener) mAudioListener = gameObject()->AddComponent<AudioListener>();
    if (!mMusicPlayer) mMusicPlayer = gameObject()->AddComponent<AudioSource>();
    if (!mSoundPlayer) mSoundPlayer = gameObject()->AddComponent<AudioSource>();
}

void AudioManager::SetSoundOn(bool pIsOn) {
    // Set before ResumeWantedMusic, which goes through PlayBGMusic and would get no further than
    // noting the request while this is false.
    mIsSoundOn = pIsOn;
    AudioListener::pause = !pIsOn;
    if (pIsOn) ResumeWantedMusic();
}

// A level that started muted asked for its music while sound was off; switching sound on
// starts it then, so the music is not lost until the next level.
void AudioManager::ResumeWantedMusic() {
    if (!mMusicWanted) return;
    AudioSource* music = mMusicPlayer.Get();
    // Music already playing is left alone: another PlayBGMusic would pick a new clip and scale the
    // volume again.
    if (music && music->isPlaying()) return;
    PlayBGMusic(mMusicType, mMusicScale);
}

const std::vector<std::shared_ptr<AudioClip>>* AudioManager::ClipsOf(SoundType pType) const {
    auto it = mSoundDic.find(pType);
    // The index is checked again because soundPacks is public and may have shrunk since
    // Initialize.
    if (it == mSoundDic.end() || it->second >= soundPacks.size()) return nullptr;
    return &soundPacks[it->second].myClips;
}

std::shared_ptr<AudioClip> AudioManager::RandomClip(SoundType pType) {
    const auto* clips = ClipsOf(pType);
    if (!clips || clips->empty()) return nullptr;
    // Both bounds are inclusive: three clips give 0 to 2. The empty test above must stay, since
    // size() - 1 would wrap around at zero.
    std::uniform_int_distribution<size_t> pick(0, clips->size() - 1);
    return (*clips)[pick(mRandom)];
}

// Takes the reference itself, so a source added here is stored in the caller's member and found by
// the next call.
AudioSource* AudioManager::EnsureSource(Ref<AudioSource>& pSource) {
    if (!pSource) pSource = gameObject()->AddComponent<AudioSource>();
    return pSource.Get();
}

void AudioManager::PlaySound(SoundType pType, float pVolumeScale) {
    if (!mIsSoundOn) return;
    auto clip = RandomClip(pType);
    if (!clip) return;
    EnsureSource(mSoundPlayer)->PlayOneShot(clip, pVolumeScale);
}

void AudioManager::PlaySound3D(AudioSource* pAudioSrc, SoundType pType) {
    if (!mIsSoundOn || !pAudioSrc) return;
    auto clip = RandomClip(pType);
    if (!clip) return;
    pAudioSrc->PlayOneShot(clip, 1.0f);
}

AudioSource* AudioManager::PlaySoundLoop(SoundType pType, float pVolumeScale) {
    if (!mIsSoundOn) return nullptr;
    auto clip = RandomClip(pType);
    if (!clip) return nullptr;
    // A source per loop lets several run and stop independently; StopSoundLoop destroys it, so the
    // caller's pointer must not be used afterwards.
    AudioSource* src = gameObject()->AddComponent<AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->volume *= pVolumeScale;
    src->Play();
    return src;
}

void AudioManager::StopSoundLoop(AudioSource* pAudioSrc) {
    if (!pAudioSrc) return;
    pAudioSrc->Stop();
    Destroy(pAudioSrc);
}

void AudioManager::PlayBGMusic(SoundType pType, float pVolumeScale) {
    mMusicWanted = true;
    mMusicType = pType;
    mMusicScale = pVolumeScale;
    if (!mIsSoundOn) return;
    auto clip = RandomClip(pType);
    if (!clip) return;
    AudioSource* music = EnsureSource(mMusicPlayer);
    // The music keeps its tempo in bullet time; the world's sounds slow down with the world.
    music->ignoreTimeScale = true;
    music->clip = clip;
    music->loop = true;
    music->volume *= pVolumeScale;
    music->Play();
}

void AudioManager::StopBGMusic() {
    // Without this, switching sound on later would start the stopped music again.
    mMusicWanted = false;
    AudioSource* music = EnsureSource(mMusicPlayer);
    music->Stop();
    music->clip = nullptr;
}

void AudioManager::Shake(ShakeType pType, float pIntensity) {
    if (!mIsVibrateOn) return;
    NativeTool::Shake(static_cast<int>(pType), pIntensity);
}
