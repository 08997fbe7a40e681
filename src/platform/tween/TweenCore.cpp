#include "platform/tween/TweenCore.h"

#include <algorithm>

void TweenCore::Start() {
    started = true;
    if (drive) drive(TweenStep::Begin, 0);
}

float TweenCore::EndProgress() const {
    // A yoyo that plays an even number of rounds ends where it began.
    bool backAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    return backAtStart ? 0.0f : 1.0f;
}

namespace {

// Frame times summed in floats drift by a few ulps: a 0.5 s tween stepped by 1/30 s ends on
// its 15th frame, not the 16th.
constexpr float kTimeSlack = 1e-5f;

} // namespace

bool TweenCore::Advance(float dt) {
    if (dead) return false;
    if (TargetLost()) {
        dead = true;
        return false;
    }
    if (paused) return true;
    float step = dt;
    if (delayLeft > 0) {
        delayLeft -= step;
        if (delayLeft > kTimeSlack) return true;
        step = std::max(0.0f, -delayLeft);
        delayLeft = 0;
    }
    if (!started) Start();
    elapsed += step;
    bool finished = duration <= 0;
    while (!finished && elapsed >= duration - kTimeSlack) {
        if (loops >= 0 && loopsDone + 1 >= loops) {
            finished = true;
            break;
        }
        elapsed = std::max(0.0f, elapsed - duration);
        loopsDone++;
    }
    if (finished) {
        Finish(true);
        return false;
    }
    float p = elapsed / duration;
    if (loopType == LoopType::Yoyo && loopsDone % 2 == 1) p = 1 - p;
    Apply(EaseValue(ease, p));
    return true;
}

void TweenCore::Finish(bool complete) {
    if (dead) return;
    dead = true;
    if (!complete || TargetLost()) return;
    if (!started) Start();
    Apply(EaseValue(ease, EndProgress()));
    // The callback may start new tweens or kill others; this one is already over.
    if (onComplete) {
        auto callback = std::move(onComplete);
        onComplete = nullptr;
        callback();
    }
}

void TweenCore::Rewind() {
    elapsed = 0;
    loopsDone = 0;
    delayLeft = delay;
    paused = false;
    if (started) Apply(EaseValue(ease, 0));
}
