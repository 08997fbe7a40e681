#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/tween/TweenCore.h"

class Object;

// Runs every tween once per frame after the updates, delayed calls and routines: game-time
// tweens by the scaled frame time, real-time ones by the unscaled. One per engine run; tweens made
// without a running engine never advance.
class TweenManager : public EngineModule {
public:
    // The running manager, or null outside an engine run.
    static TweenManager* Instance();

    void Init() override;
    void Shutdown() override;
    void AfterUpdate(float dt, float unscaledDt) override;
    // Tweens without a target end with the scene (what they write may go with it).
    void SceneUnloading(Scene& scene) override;

    // A fresh core: one that ended and that no handle names any more, else a new one.
    std::shared_ptr<TweenCore> Acquire();
    void Add(const std::shared_ptr<TweenCore>& tween);
    int Kill(Object* target, bool complete);
    bool IsTweening(Object* target) const;
    int KillAll(bool complete);
    // Tweens not over yet (paused ones included).
    size_t ActiveCount() const;

private:
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> mTweens;
    std::vector<std::shared_ptr<TweenCore>> mSpare; // ended cores kept for reuse
    uint64_t mNextId = 1;
};
