#pragma once
#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/MonoBehaviour.h"

// A sound emitter on an object: one main clip (Play, Stop, Pause, loop) plus any number of
// one-shot clips that mix over it. Its sounds slow down with the world (bullet time lowers
// their pitch and stretches them) unless it ignores the time scale. A disabled or destroyed
// source falls silent.
class AudioSource : public MonoBehaviour {
public:
    std::shared_ptr<AudioClip> clip;
    bool loop = false;       // read when Play starts the clip
    float volume = 1.0f;     // 0..1, applies to the main clip and the one-shots, also while playing
    bool playOnAwake = true; // start the clip whenever the source is enabled
    // 0 plays flat; 1 is heard from where the source stands, quieter with distance from the
    // listener beyond minDistance (inverse distance, held from maxDistance on) and panned.
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    // Plays at its own speed whatever the time scale (music); read when a clip starts.
    bool ignoreTimeScale = false;

    void OnEnable() override;
    void OnDisable() override;

    // Starts `clip` from its beginning (restarting it if it plays); nothing without a clip.
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Holds the main clip and the one-shots where they are; UnPause continues them.
    void Pause();
    void UnPause();
    // Plays a clip once over whatever the source plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1.0f);

    // The main clip or a one-shot is sounding (held by Pause: no; held by the listener: yes).
    bool isPlaying() const;
    // Play position of the main clip in seconds (0 when stopped).
    float time() const;

private:
    uint64_t mMainVoice = 0;
};
