#include "platform/animation/internal/AnimationModule.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(60, [] { return std::make_unique<AnimationModule>(); });
    return true;
}();

} // namespace

void AnimationModule::Add(Animator* animator) {
    if (std::find(mAnimators.begin(), mAnimators.end(), animator) == mAnimators.end())
        mAnimators.emplace_back(animator);
}

void AnimationModule::Remove(Animator* animator) {
    std::erase_if(mAnimators, [animator](const Ref<Animator>& a) { return a == animator; });
}

void AnimationModule::AfterUpdate(float dt, float unscaledDt) {
    std::erase_if(mAnimators, [](const Ref<Animator>& a) { return !a; });
    // A clip that switches an object's active flag can enable or disable animators below it,
    // which edits the list: walk a copy (kept from frame to frame).
    mWalking.assign(mAnimators.begin(), mAnimators.end());
    for (const Ref<Animator>& ref : mWalking) {
        Animator* a = ref.Get();
        if (!a || !a->isActiveAndEnabled()) continue;
        a->Advance(a->UpdateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDt : dt);
    }
}
