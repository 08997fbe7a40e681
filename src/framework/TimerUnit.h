#pragma once
#include <functional>

// A countdown in game time or real time, shared by the TimerManager's list and the owner that
// restarts it. Once destroyed it leaves the list and is never ticked again.
class TimerUnit {
public:
    void StartCD(std::function<void()> pDelDone, float pSeconds, int pCount, bool pIgnoreTimeScale,
                 bool pAutoDestroy);
    void CancelCD();
    void Destroy() { mDestroyed = true; }
    void Tick(float pDeltaTime, float pUnscaledDeltaTime);

    bool IsRunning() const { return mStarted; }
    bool IsAvailable() const { return !mDestroyed; }

private:
    void Fire();

    std::function<void()> mDelDone;
    bool mStarted = false;
    bool mDestroyed = false;
    float mCDSeconds = 0;
    float mCDTimer = -1;
    int mCount = 0;
    bool mIgnoreTimeScale = false;
    bool mAutoDestroy = false;
};
