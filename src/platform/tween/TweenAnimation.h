#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

// What a tween animation drives on its own object: local position, local rotation (Euler
// degrees blended as numbers, so 0 to 360 spins once), local scale, or opacity through a TweenAlpha
// component.
KL_ENUM(TweenAnimationType, Move, Rotate, Scale, Fade)

// A tween configured in data on its object (pulsing markers, bobbing icons, spinning pickups):
// from/to, duration, ease, delay, loops. Plays by itself when AutoPlay is set; Play, Pause and
// Restart control it. The tween's target is the transform (or the fading component), so killing
// the transform's tweens stops it too; Play then starts it afresh.
class TweenAnimation : public MonoBehaviour {
public:
    TweenAnimationType Type = TweenAnimationType::Move;
    bool UseFrom = false; // start from From; otherwise from the current value
    Vector3 From;
    Vector3 To;
    float FromAlpha = 0;
    float ToAlpha = 1;
    bool Relative = false; // To (and From) are offsets from the value at the first play
    float Duration = 1;
    Ease EaseType = Ease::OutQuad;
    float Delay = 0;
    int Loops = 1; // -1 loops forever
    LoopType LoopMode = LoopType::Restart;
    bool IgnoreTimeScale = false;
    bool AutoPlay = true;

    void Start() override;
    void OnDestroy() override;

    // Resumes a paused tween, or starts it when there is none running.
    void Play();
    void Pause();
    // From the start again (the delay too), playing.
    void Restart();
    bool IsPlaying() const { return mTween.IsPlaying(); }
    const Tween& tween() const { return mTween; }

private:
    void Build();
    void ApplyFrom();
    Vector3 Current() const;

    Tween mTween;
    bool mControlled = false; // Play, Pause or Restart was called: AutoPlay no longer applies
    bool mHasBase = false;
    Vector3 mBase; // the value at the first play, for relative animations
};
