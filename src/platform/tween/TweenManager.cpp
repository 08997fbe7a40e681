#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace {

TweenManager* gInstance = nullptr;

// Tweens run before the animators (order 60): both write poses the frame draws.
[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(50, [] { return std::make_unique<TweenManager>(); });
    return true;
}();

} // namespace

TweenManager* TweenManager::Instance() {
    return gInstance;
}

void TweenManager::Init() {
    gInstance = this;
}

void TweenManager::Shutdown() {
    // Handles kept past the run read as ended; no callback runs.
    for (const auto& t : mTweens)
        t->dead = true;
    mTweens.clear();
    if (gInstance == this) gInstance = nullptr;
}

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    tween->id = mNextId++;
    mTweens.push_back(tween);
}

void TweenManager::AfterUpdate(float dt, float unscaledDt) {
    // Tweens started by a callback during this pass join the next frame.
    const size_t count = mTweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = mTweens[i];
        t->Advance(t->unscaled ? unscaledDt : dt);
    }
    Compact();
}

void TweenManager::SceneUnloading(Scene&) {
    for (const auto& t : mTweens) {
        if (!t->hasTarget) t->Finish(false);
    }
    Compact();
}

int TweenManager::Kill(Object* target, bool complete) {
    if (!target) return 0;
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (const auto& t : mTweens) {
        if (!t->dead && t->hasTarget && t->target.Get() == target) hits.push_back(t);
    }
    // Completion callbacks may add or kill tweens, so they run on a copy of the list.
    for (const auto& t : hits)
        t->Finish(complete);
    return static_cast<int>(hits.size());
}

bool TweenManager::IsTweening(Object* target) const {
    if (!target) return false;
    return std::any_of(mTweens.begin(), mTweens.end(), [target](const auto& t) {
        return !t->dead && t->hasTarget && t->target.Get() == target;
    });
}

int TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<TweenCore>> all = mTweens;
    int n = 0;
    for (const auto& t : all) {
        if (t->dead) continue;
        t->Finish(complete);
        n++;
    }
    return n;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(mTweens.begin(), mTweens.end(),
                                             [](const auto& t) { return !t->dead && !t->TargetLost(); }));
}

void TweenManager::Compact() {
    std::erase_if(mTweens, [](const auto& t) { return t->dead || t->TargetLost(); });
}
