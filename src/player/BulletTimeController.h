#pragma once
#include <memory>

#include "platform/core/Del.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

class PostProcessLayer;
class PostProcessVolume;
class TimerUnit;
struct ChromaticAberration;
struct LensDistortion;

// About a second of slow motion with a lens and colour effect. Entering steps the time scale
// down every 0.1 s of real time (0.8, 0.5, 0.3, 0.1, 0.05); 1 s after entering (or on ExitBT)
// normal speed returns at once and the effect fades; 1 s later bullet time is over and DelExit
// is raised. Every change of speed goes through ScaleTime, so the physics step follows the
// scale. All its timers and tweens run on real time. Destroying or disabling the controller
// gives normal speed back.
class BulletTimeController : public MonoBehaviour {
public:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool IsInBT() const { return mHasEnteredBT; }
    void EnterBT(bool pForceShowTap);
    void ExitBT();
    void ResetForce();

    static constexpr float kBaseFixedStep = 0.02f;
    // The time scale of a slow-down stage (0..4); 1 outside them.
    static float StageScale(int pStage);

    Del<> DelExit;
    float LDIntensity = 30;
    Ref<PostProcessLayer> mPPlayer;
    Ref<PostProcessVolume> mPPVolume;
    int BTStage() const { return mBTStage; }

private:
    void ForceEnd();
    void FinalExit();
    void StageScaleTime();
    void ScaleTime(float pScale);
    void SetEffect(bool pOn);
    void FadeEffect(float pCA, float pLD, float pSeconds);
    void Abandon();

    std::shared_ptr<TimerUnit> mBTTimer;
    std::shared_ptr<TimerUnit> mEndTimer;
    int mBTStage = 0;
    int mBTDirection = 1;
    bool mHasEnteredBT = false;
    bool mIsForceEnd = false;
    ChromaticAberration* mPPCA = nullptr;
    LensDistortion* mPPLD = nullptr;
};
