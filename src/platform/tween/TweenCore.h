#pragma once
#include <cstdint>

#include "platform/core/EnumTable.h"
#include "platform/core/InlineFunction.h"
#include "platform/core/Ref.h"
#include "platform/tween/Ease.h"

// How a looping tween starts its next round: from the start again, or back the way it came.
KL_ENUM(LoopType, Restart, Yoyo)

// What a tween's driver is asked: to take the start value (once, when the first round starts),
// or to write the value at an eased progress (which may leave 0..1).
enum class TweenStep { Begin, Apply };
using TweenDrive = InlineFunction<void(TweenStep, float), 112>;
using TweenCallback = InlineFunction<void(), 64>;

// The running state of one tween, shared by the tween manager and every handle to it. Made by the
// Tween factories; advanced only by TweenManager on the main thread.
struct TweenCore {
    Ref<Object> target;     // the tween stops silently once this is destroyed
    bool hasTarget = false; // false: the tween lives until it ends or the scene unloads
    float duration = 0;     // seconds of one round
    float delay = 0;        // seconds before the first round (and after each Restart)
    float delayLeft = 0;
    float elapsed = 0; // seconds into the current round
    int loops = 1;     // rounds to play; -1 plays forever
    int loopsDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    bool unscaled = false; // real time instead of game time
    bool paused = false;
    bool started = false; // the start value has been taken
    bool dead = false;
    uint64_t id = 0;

    TweenDrive drive; // holds the start value it takes; kept inside the core, like the callback
    TweenCallback onComplete;

    // Advances by one frame of the tween's clock; false once the tween is over.
    bool Advance(float dt);
    // Ends now: at the end value with the completion callback, or where it stands without.
    void Finish(bool complete);
    // Back to the start (delay included), playing.
    void Rewind();
    bool TargetLost() const { return hasTarget && !target.Get(); }

private:
    void Start();
    void Apply(float progress) {
        if (drive) drive(TweenStep::Apply, progress);
    }
    float EndProgress() const;
};
