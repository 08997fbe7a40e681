/*
 * Counts down in scaled or unscaled time and runs a callback when the time is used up. StartCD
 * arms the unit, Tick subtracts the frame's delta, and Fire runs the callback, then rearms while
 * the count lasts or marks the unit destroyed if it auto-destroys.
 */
#include "framework/TimerUnit.h"

void TimerUnit::StartCD(std::function<void()> pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                        bool pAutoDestroy) {
    mDelDone = std::move(pDelDone);
    mCDSeconds = pSeconds;
    mCount = pCount;
    mIgnoreTimeScale = pIgnoreTimeScale;
    mAutoDestroy = pAutoDestroy;
    if (pSeconds <= 0) {
        Fire();
        return;
    }
    mStarted = true;
    mCDTimer = pSeconds;
}

void TimerUnit::CancelCD() {
    mStarted = false;
    mDelDone = nullptr;
    mCDSeconds = 0;
    mCDTimer = -1;
}

void TimerUnit::Tick(float pDeltaTime, float pUnscaledDeltaTime) {
    if (!mStarted || mCDTimer <= 0) return;
    mCDTimer -= mIgnoreTimeScale ? pUnscaledDeltaTime : pDeltaTime;
    if (mCDTimer <= 0) Fire();
}

void TimerUnit::Fire() {
    mStarted = false;
    // The callback may restart or cancel this timer; copy it so it survives that.
    if (auto done = mDelDone) done();
    mCount--;
    if (mCount > 0) {
        mStarted = true;
        // Restarts from the full length, so a tick's overshoot is dropped: 1 second in ticks of
        // 0.3 fires every 1.2 seconds.
        mCDTimer = mCDSeconds;
    } else if (mAutoDestroy) {
        mDestroyed = true;
    }
}
