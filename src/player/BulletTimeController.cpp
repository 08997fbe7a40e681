/*
 * Slows game time in steps while fading in a lens effect, then restores both. EnterBT starts two
 * timers: one steps the time scale down, the other calls ForceEnd if nothing has ended the effect
 * earlier. ExitBT restores the speed at once and fades the effect out, and FinalExit later
 * switches it off and calls DelExit. mHasEnteredBT stays set until then, so EnterBT is ignored
 * during the fade-out. Awake has to run first, as it creates the timers.
 */
#include "player/BulletTimeController.h"

#include "framework/TimerManager.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/tween/Tween.h"

KL_REGISTER(BulletTimeController, MonoBehaviour) {
    t.Field("LDIntensity", &BulletTimeController::LDIntensity)
        .Range(-100, 100)
        .Field("mPPlayer", &BulletTimeController::mPPlayer)
        .Field("mPPVolume", &BulletTimeController::mPPVolume);
    t.Method("ExitBT", &BulletTimeController::ExitBT);
}

namespace {
constexpr int kStages = 5;
constexpr float kStageStep = 0.1f;
constexpr float kSlowLength = 1;
constexpr float kExitLength = 1;
} // namespace

// Stage 5, where EnterBT starts, is out of the table and means normal speed; stage 0 is the
// slowest.
float BulletTimeController::StageScale(int pStage) {
    static constexpr float kScales[] = {0.05f, 0.1f, 0.3f, 0.5f, 0.8f};
    return pStage >= 0 && pStage < kStages ? kScales[pStage] : 1.0f;
}

void BulletTimeController::Awake() {
    mBTTimer = TimerManager::Instance()->CreateTimerUnit();
    mEndTimer = TimerManager::Instance()->CreateTimerUnit();
    if (PostProcessVolume* volume = mPPVolume.Get()) {
        // These point into the volume's profile, so they are usable only while the volume exists.
        mPPCA = &volume->profile.chromaticAberration;
        mPPLD = &volume->profile.lensDistortion;
    }
    SetEffect(false);
}

void BulletTimeController::OnDisable() {
    Abandon();
}

void BulletTimeController::OnDestroy() {
    Abandon();
    if (mBTTimer) mBTTimer->Destroy();
    if (mEndTimer) mEndTimer->Destroy();
}

// Leaving the scene (or switching the controller off) inside bullet time must not leave the
// next level slowed.
void BulletTimeController::Abandon() {
    // OnDestroy may follow OnDisable; the second call ends here and leaves the time scale alone.
    if (!mHasEnteredBT) return;
    if (mBTTimer) mBTTimer->CancelCD();
    if (mEndTimer) mEndTimer->CancelCD();
    ScaleTime(1);
    // The fades have the volume as their target, so this stops both before the effect is switched
    // off.
    if (PostProcessVolume* volume = mPPVolume.Get()) Tween::Kill(volume);
    SetEffect(false);
    mHasEnteredBT = false;
    mIsForceEnd = false;
}

void BulletTimeController::ScaleTime(float pScale) {
    Time::timeScale = pScale;
    // Scaling the fixed step too keeps the number of fixed updates per real second the same: at
    // 0.05 the clock runs 20 times slower and each step is 20 times shorter.
    Time::fixedDeltaTime = pScale * kBaseFixedStep;
}

void BulletTimeController::ResetForce() {
    Ref<BulletTimeController> self(this);
    mEndTimer->StartCD(
        [self] {
            if (self) self->ForceEnd();
        },
        kSlowLength, 1, true, false);
}

void BulletTimeController::EnterBT(bool) {
    if (mHasEnteredBT) return;
    ResetForce();
    mHasEnteredBT = true;
    mBTStage = kStages;
    mBTDirection = -1;
    // The callbacks hold a Ref and test it, so one that comes after the controller is gone does
    // nothing.
    Ref<BulletTimeController> self(this);
    mBTTimer->StartCD(
        [self] {
            if (self) self->StageScaleTime();
        },
        kStageStep, kStages, true, false);
    SetEffect(true);
    // Starts the fade from zero, whatever an earlier run left in the profile.
    if (mPPCA) mPPCA->intensity = 0;
    if (mPPLD) mPPLD->intensity = 0;
    FadeEffect(1, LDIntensity, 0.5f);
}

void BulletTimeController::StageScaleTime() {
    // Successive calls take the stage from 5 to 4, 3, 2, 1, 0, which gives scales 0.8, 0.5, 0.3,
    // 0.1, 0.05.
    mBTStage += mBTDirection;
    ScaleTime(StageScale(mBTStage));
}

void BulletTimeController::ForceEnd() {
    mIsForceEnd = true;
    ExitBT();
}

void BulletTimeController::ExitBT() {
    if (!mHasEnteredBT) return;
    mEndTimer->CancelCD();
    ScaleTime(1);
    FadeEffect(0, 0, 0.3f);
    mIsForceEnd = false;
    Ref<BulletTimeController> self(this);
    // The timer that stepped the stages now waits for the final exit; kExitLength is longer than
    // the 0.3 fade, so the effect is gone before it is switched off.
    mBTTimer->StartCD(
        [self] {
            if (self) self->FinalExit();
        },
        kExitLength, 1, true, false);
}

void BulletTimeController::FinalExit() {
    SetEffect(false);
    mHasEnteredBT = false;
    if (!mIsForceEnd) DelExit();
}

void BulletTimeController::SetEffect(bool pOn) {
    if (PostProcessLayer* layer = mPPlayer.Get()) layer->SetEnabled(pOn);
    if (PostProcessVolume* volume = mPPVolume.Get()) volume->SetEnabled(pOn);
}

void BulletTimeController::FadeEffect(float pCA, float pLD, float pSeconds) {
    PostProcessVolume* volume = mPPVolume.Get();
    if (!volume || !mPPCA || !mPPLD) return;
    ChromaticAberration* ca = mPPCA;
    LensDistortion* ld = mPPLD;
    // SetUpdate(true) takes the fades off game time, so the slowdown doesn't stretch them.
    Tween::To<float>(
        volume, [ca] { return ca->intensity; }, [ca](const float& v) { ca->intensity = v; }, pCA, pSeconds)
        .SetUpdate(true);
    Tween::To<float>(
        volume, [ld] { return ld->intensity; }, [ld](const float& v) { ld->intensity = v; }, pLD, pSeconds)
        .SetUpdate(true);
}
