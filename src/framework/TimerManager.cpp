/*
 * Owns the timer list and advances it once per frame. New timers join at the end of the list, even
 * from within a callback, while dead ones are collected during the walk and erased after it.
 */
#include "framework/TimerManager.h"

#include <algorithm>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"

KL_REGISTER(TimerManager, MonoBehaviour) {
    t.Field("_TimerCount", &TimerManager::_TimerCount);
}

void TimerManager::Initialize() {
    mTimerList.clear();
    mDestroyList.clear();
}

std::shared_ptr<TimerUnit> TimerManager::CreateTimerUnit() {
    mTimerList.push_back(std::make_shared<TimerUnit>());
    return mTimerList.back();
}

std::shared_ptr<TimerUnit> TimerManager::Schedule(std::function<void()> pDelDone, float pSeconds, int pCount,
                                                  bool pIgnoreTimeScale) {
    std::shared_ptr<TimerUnit> unit = CreateTimerUnit();
    unit->StartCD(std::move(pDelDone), pSeconds, pCount, pIgnoreTimeScale, true);
    return unit;
}

void TimerManager::DestroyTimerUnit(const std::shared_ptr<TimerUnit>& pUnit) {
    if (pUnit) pUnit->Destroy();
}

void TimerManager::ClearAll() {
    // The units stay in the list until a later tick drops them, so a timer callback may call this
    // during the walk.
    for (auto& t : mTimerList)
        t->Destroy();
}

void TimerManager::Update() {
    // A time scale of 0 makes the game-time step 0 while the real-time step goes on.
    Tick(Time::unscaledDeltaTime * Time::timeScale, Time::unscaledDeltaTime);
}

void TimerManager::Tick(float pDeltaTime, float pUnscaledDeltaTime) {
    // Counted before the walk, so it includes dead timers not yet removed and leaves out those
    // made during this tick.
    _TimerCount = static_cast<int>(mTimerList.size());
    if (_TimerCount == 0) return;
    // The length is read again every step: timers made by a callback are ticked in this walk.
    for (size_t i = 0; i < mTimerList.size(); ++i) {
        // Walking by index survives the list reallocating when a callback adds a timer; an
        // iterator would not.
        TimerUnit* t = mTimerList[i].get();
        if (!t->IsAvailable()) {
            // A timer that ends in its own tick below is picked up here on the next tick.
            mDestroyList.push_back(t);
            continue;
        }
        t->Tick(pDeltaTime, pUnscaledDeltaTime);
    }
    if (mDestroyList.empty()) return;
    for (TimerUnit* dead : mDestroyList) {
        // Searches by pointer because each erase shifts the positions of the timers behind it.
        auto it = std::find_if(mTimerList.begin(), mTimerList.end(),
                               [dead](const auto& p) { return p.get() == dead; });
        if (it != mTimerList.end()) mTimerList.erase(it);
    }
    mDestroyList.clear();
}
