/*
 * Turns the component's configured fields into one tween on its own object. Start, Play and
 * Restart lead to Build, which fixes the base value on first use, writes the From value if asked,
 * works out the end value and replaces mTween. Play on a live tween just resumes it.
 */
#include "platform/tween/TweenAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/tween/TweenAlpha.h"

// The registered names can differ from the members: "Ease" stands for EaseType and "LoopType" for
// LoopMode.
KL_REGISTER(TweenAnimation, MonoBehaviour) {
    t.Field("Type", &TweenAnimation::Type);
    t.Field("UseFrom", &TweenAnimation::UseFrom);
    t.Field("From", &TweenAnimation::From);
    t.Field("To", &TweenAnimation::To);
    t.Field("FromAlpha", &TweenAnimation::FromAlpha).Range(0, 1);
    t.Field("ToAlpha", &TweenAnimation::ToAlpha).Range(0, 1);
    t.Field("Relative", &TweenAnimation::Relative);
    t.Field("Duration", &TweenAnimation::Duration).Min(0);
    t.Field("Ease", &TweenAnimation::EaseType);
    t.Field("Delay", &TweenAnimation::Delay).Min(0);
    t.Field("Loops", &TweenAnimation::Loops).Min(-1);
    t.Field("LoopType", &TweenAnimation::LoopMode);
    t.Field("IgnoreTimeScale", &TweenAnimation::IgnoreTimeScale);
    t.Field("AutoPlay", &TweenAnimation::AutoPlay);
    t.Method("Play", &TweenAnimation::Play);
    t.Method("Pause", &TweenAnimation::Pause);
    t.Method("Restart", &TweenAnimation::Restart);
}

namespace {

TweenAlpha* FindAlpha(GameObject* go) {
    for (const auto& c : go->Components()) {
        // TweenAlpha is not a component class, so this casts across by runtime type; the first
        // match in component order wins.
        if (auto* a = dynamic_cast<TweenAlpha*>(c.get())) return a;
    }
    return nullptr;
}

} // namespace

void TweenAnimation::Start() {
    // A Play, Pause or Restart made before Start cancels autoplay, so an early Pause is not
    // overridden here.
    if (AutoPlay && !mControlled) Play();
}

void TweenAnimation::OnDestroy() {
    mTween.Kill(false);
}

void TweenAnimation::Play() {
    mControlled = true;
    if (mTween.IsActive()) {
        mTween.Play();
        return;
    }
    Build();
}

void TweenAnimation::Pause() {
    mControlled = true;
    mTween.Pause();
}

void TweenAnimation::Restart() {
    mControlled = true;
    // A new tween is built rather than the old one rewound, so fields changed since the last play
    // take effect.
    mTween.Kill(false);
    Build();
}

Vector3 TweenAnimation::Current() const {
    Transform* t = transform();
    switch (Type) {
    case TweenAnimationType::Move:
        return t->localPosition();
    case TweenAnimationType::Rotate:
        return t->localEulerAngles();
    case TweenAnimationType::Scale:
        return t->localScale();
    case TweenAnimationType::Fade:
        break;
    }
    TweenAlpha* a = FindAlpha(gameObject());
    return {a ? a->GetTweenAlpha() : 1.0f, 0, 0};
}

void TweenAnimation::ApplyFrom() {
    Vector3 from = Relative ? mBase + From : From;
    Transform* t = transform();
    switch (Type) {
    case TweenAnimationType::Move:
        t->SetLocalPosition(from);
        return;
    case TweenAnimationType::Rotate:
        t->SetLocalEulerAngles(from);
        return;
    case TweenAnimationType::Scale:
        t->SetLocalScale(from);
        return;
    case TweenAnimationType::Fade:
        break;
    }
    if (TweenAlpha* a = FindAlpha(gameObject())) a->SetTweenAlpha(FromAlpha);
}

void TweenAnimation::Build() {
    // Taken once, before From is applied, so relative replays do not drift: base 2 with To 3 ends
    // at 5 every time.
    if (!mHasBase) {
        mBase = Current();
        mHasBase = true;
    }
    // Written now, ahead of the delay, so the object waits at From and the tween then reads that
    // as its start.
    if (UseFrom) ApplyFrom();
    Vector3 to = Relative ? mBase + To : To;
    Transform* t = transform();
    switch (Type) {
    case TweenAnimationType::Move:
        mTween = Tween::LocalMove(t, to, Duration);
        break;
    case TweenAnimationType::Rotate:
        // Euler angles blend as numbers, so a turn of 360 degrees spins once round.
        mTween = Tween::To<Vector3>(
            t, [t] { return t->localEulerAngles(); }, [t](const Vector3& e) { t->SetLocalEulerAngles(e); },
            to, Duration);
        break;
    case TweenAnimationType::Scale:
        mTween = Tween::Scale(t, to, Duration);
        break;
    case TweenAnimationType::Fade: {
        TweenAlpha* a = FindAlpha(gameObject());
        auto* target = dynamic_cast<Object*>(a);
        // The fade needs an Object as its target to stop with it. Without one the handle is
        // emptied, and the return skips the setters below.
        if (!a || !target) {
            mTween = {};
            return;
        }
        mTween = Tween::To<float>(
            target, [a] { return a->GetTweenAlpha(); }, [a](const float& v) { a->SetTweenAlpha(v); }, ToAlpha,
            Duration);
        break;
    }
    }
    mTween.SetEase(EaseType).SetDelay(Delay).SetLoops(Loops, LoopMode).SetUpdate(IgnoreTimeScale);
}
