#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "framework/D_MonoSingleton.h"
#include "framework/TimerUnit.h"

// The persistent timer list (timers are shared with their owners, so an owner's handle stays
// safe after the timer is dropped), ticked once per frame with the frame's game-time and real-time
// steps. Dead timers leave the list in one batch at the end of the tick that finds them.
class TimerManager : public D_MonoSingleton<TimerManager> {
public:
    std::shared_ptr<TimerUnit> CreateTimerUnit();
    std::shared_ptr<TimerUnit> Schedule(std::function<void()> pDelDone, float pSeconds, int pCount,
                                        bool pIgnoreTimeScale);
    void DestroyTimerUnit(const std::shared_ptr<TimerUnit>& pUnit);
    void ClearAll();
    void Update() override;
    // One tick with explicit steps (the per-frame Update passes the frame's).
    void Tick(float pDeltaTime, float pUnscaledDeltaTime);

    int _TimerCount = 0;

protected:
    void Initialize() override;

private:
    std::vector<std::shared_ptr<TimerUnit>> mTimerList;
    std::vector<TimerUnit*> mDestroyList;
};
