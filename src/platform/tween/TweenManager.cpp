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
    mSpare.clear();
    if (gInstance == this) gInstance = nullptr;
}

std::shared_ptr<TweenCore> TweenManager::Acquire() {
    if (mSpare.empty()) return std::make_shared<TweenCore>();
    std::shared_ptr<TweenCore> core = std::move(mSpare.back());
    mSpare.pop_back();
    *core = TweenCore{};
    return core;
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
    // Completion callbacks may add tweens (they join after this walk) or kill others (those end
    // dead and are passed over); the list shrinks only in Compact, never under this walk.
    int stopped = 0;
    const size_t count = mTweens.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenCore> t = mTweens[i];
        if (t->dead || !t->hasTarget || t->target.Get() != target) continue;
        t->Finish(complete);
        ++stopped;
    }
    return stopped;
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

// Ended tweens leave the list; a core no handle names any more is kept for reuse, its
// callables dropped now so what they hold goes with the tween.
void TweenManager::Compact() {
    constexpr size_t kMaxSpare = 256;
    size_t kept = 0;
    for (size_t i = 0; i < mTweens.size(); ++i) {
        std::shared_ptr<TweenCore>& t = mTweens[i];
        if (!t->dead && !t->TargetLost()) {
            if (kept != i) mTweens[kept] = std::move(t);
            ++kept;
            continue;
        }
        if (t.use_count() != 1 || mSpare.size() >= kMaxSpare) continue;
        t->drive = nullptr;
        t->onComplete = nullptr;
        mSpare.push_back(std::move(t));
    }
    mTweens.resize(kept);
}
