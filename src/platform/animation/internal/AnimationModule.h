#pragma once
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Ref.h"

class Animator;

// Advances every enabled Animator once per frame after the updates (and the tweens): by the
// scaled frame time, or the real one for animators on unscaled time.
class AnimationModule : public EngineModule {
public:
    void Shutdown() override { mAnimators.clear(); }
    void AfterUpdate(float dt, float unscaledDt) override;

    void Add(Animator* animator);
    void Remove(Animator* animator);

private:
    std::vector<Ref<Animator>> mAnimators;
    std::vector<Ref<Animator>> mWalking; // AfterUpdate's copy of mAnimators
};
