/*
 * Builds tweens and hands out handles to them. Each factory wraps its work in a drive that records
 * the start value on Begin and writes a blended value on later steps; Make puts that drive in a
 * shared core and registers it with the manager when there is one. Setters and controls change
 * that core, so they show through every copy of the handle, and they do nothing on an empty
 * handle.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/tween/TweenManager.h"

// Unclamped, so an overshooting ease turns past the end.
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

Tween Tween::Make(float duration, TweenDrive drive) {
    Tween h;
    TweenManager* m = TweenManager::Instance();
    // Without a manager the core is still created, so the handle's setters work, but it is not
    // registered anywhere to be advanced.
    h.mCore = m ? m->Acquire() : std::make_shared<TweenCore>();
    h.mCore->duration = std::max(0.0f, duration);
    h.mCore->drive = std::move(drive);
    if (m) m->Add(h.mCore);
    return h;
}

// Transform shortcuts -------------------------------------------------------------------------

Tween Tween::Move(Transform* t, const Vector3& to, float duration) {
    // A null transform yields an empty handle, so chained setters remain valid calls.
    if (!t) return {};
    // The lambdas keep the raw pointer, so t is also passed as the target: the tween then stops
    // when the transform is destroyed instead of calling into it.
    return To<Vector3>(
        t, [t] { return t->position(); }, [t](const Vector3& v) { t->SetPosition(v); }, to, duration);
}

Tween Tween::LocalMove(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return To<Vector3>(
        t, [t] { return t->localPosition(); }, [t](const Vector3& v) { t->SetLocalPosition(v); }, to,
        duration);
}

Tween Tween::Rotate(Transform* t, const Quaternion& to, float duration) {
    if (!t) return {};
    return To<Quaternion>(
        t, [t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, to, duration);
}

Tween Tween::LocalRotate(Transform* t, const Quaternion& to, float duration) {
    if (!t) return {};
    return To<Quaternion>(
        t, [t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, to,
        duration);
}

Tween Tween::Scale(Transform* t, const Vector3& to, float duration) {
    if (!t) return {};
    return To<Vector3>(
        t, [t] { return t->localScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); }, to, duration);
}

Tween Tween::Jump(Transform* t, const Vector3& end, float height, int jumps, float duration) {
    if (!t) return {};
    jumps = std::max(1, jumps);
    return Make(duration,
                [t, start = Vector3{}, end, height, jumps](TweenStep step, float e) mutable {
                    if (step == TweenStep::Begin) {
                        start = t->position();
                        return;
                    }
                    // Each hop is a parabola over its share of the eased path, zero at both ends.
                    float s = e * static_cast<float>(jumps);
                    // The fraction is the position within the current hop: with 2 jumps, e = 0.25
                    // gives s = 0.5 and full height, while e = 0.5 gives s = 0, a landing.
                    s -= std::floor(s);
                    // An overshooting ease would otherwise begin an extra hop past the end;
                    // outside 0..1 the motion follows the straight line alone.
                    if (e >= 1.0f || e <= 0.0f) s = 0;
                    Vector3 p = TweenLerp(start, end, e);
                    p.y += height * 4.0f * s * (1.0f - s);
                    t->SetPosition(p);
                })
        .SetTarget(t);
}

Tween Tween::LookAt(Transform* t, const Vector3& point, float duration, const Vector3& up) {
    if (!t) return {};
    return Make(duration,
                [t, from = Quaternion{}, to = Quaternion{}, point, up](TweenStep step, float e) mutable {
                    // Applying turns between two stored rotations. Both are fixed on Begin, so
                    // moving the transform during the tween does not change the final facing.
                    if (step == TweenStep::Apply) {
                        t->SetRotation(TweenLerp(from, to, e));
                        return;
                    }
                    from = t->rotation();
                    Vector3 dir = point - t->position();
                    // A point within about a millionth of a unit gives no usable direction, so the
                    // current rotation is held.
                    to = dir.sqrMagnitude() < 1e-12f ? from : Quaternion::LookRotation(dir, up);
                })
        .SetTarget(t);
}

// Punches --------------------------------------------------------------------------------------

float Tween::PunchShape(float t, int swings, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    swings = std::max(2, swings);
    // Swing k heads for an extreme that alternates sides and shrinks linearly to nothing; the
    // last one comes home to 0. Each swing is a half cosine, smooth at the turning points.
    float pos = t * static_cast<float>(swings);
    // Rounding can bring pos up to swings when t is just under 1; the cap keeps k on the last
    // swing.
    int k = std::min(static_cast<int>(pos), swings - 1);
    // With 4 swings and elasticity 1 the extremes are 1, -0.667, 0.333 and 0, reached at t = 0.25,
    // 0.5, 0.75 and 1. Index -1 is the rest position that the first swing leaves from.
    auto extreme = [&](int i) -> float {
        if (i < 0 || i >= swings - 1) return 0;
        float size = 1.0f - static_cast<float>(i) / static_cast<float>(swings - 1);
        return i % 2 == 0 ? size : -size * elasticity;
    };
    float a = extreme(k - 1), b = extreme(k);
    float u = pos - static_cast<float>(k);
    return a + (b - a) * 0.5f * (1.0f - std::cos(u * 3.14159265f));
}

Tween Tween::Punch(Transform* t, float duration, int vibrato, float elasticity,
                   InlineFunction<void(TweenStep, float), 80> drive) {
    if (!t) return {};
    // Vibrato counts per second: 10 over 0.5 s makes 5 swings; over 0.1 s it comes to 1 and is
    // raised to 2, one out and one back.
    int swings = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    // Linear replaces the default ease so the swings stay evenly timed; a caller can still chain
    // another SetEase.
    return Make(duration,
                [drive = std::move(drive), swings, elasticity](TweenStep step, float e) {
                    drive(step, step == TweenStep::Begin ? 0.0f : PunchShape(e, swings, elasticity));
                })
        .SetTarget(t)
        .SetEase(Ease::Linear);
}

Tween Tween::PunchRotation(Transform* t, const Vector3& strength, float duration, int vibrato,
                           float elasticity) {
    return Punch(t, duration, vibrato, elasticity,
                 [t, start = Quaternion{}, strength](TweenStep step, float f) mutable {
                     // Offsets apply to the captured start, not to the current rotation, so steps
                     // do not add up and the final offset of 0 restores the start.
                     if (step == TweenStep::Begin)
                         start = t->localRotation();
                     else
                         t->SetLocalRotation(start * Quaternion::Euler(strength * f));
                 });
}

Tween Tween::PunchPosition(Transform* t, const Vector3& strength, float duration, int vibrato,
                           float elasticity) {
    return Punch(t, duration, vibrato, elasticity,
                 [t, start = Vector3{}, strength](TweenStep step, float f) mutable {
                     if (step == TweenStep::Begin)
                         start = t->localPosition();
                     else
                         t->SetLocalPosition(start + strength * f);
                 });
}

Tween Tween::PunchScale(Transform* t, const Vector3& strength, float duration, int vibrato,
                        float elasticity) {
    return Punch(t, duration, vibrato, elasticity,
                 [t, start = Vector3{}, strength](TweenStep step, float f) mutable {
                     if (step == TweenStep::Begin)
                         start = t->localScale();
                     else
                         t->SetLocalScale(start + strength * f);
                 });
}

// Manager shortcuts ----------------------------------------------------------------------------

int Tween::Kill(Object* target, bool complete) {
    TweenManager* m = TweenManager::Instance();
    return m ? m->Kill(target, complete) : 0;
}

bool Tween::IsTweening(Object* target) {
    TweenManager* m = TweenManager::Instance();
    return m && m->IsTweening(target);
}

int Tween::KillAll(bool complete) {
    TweenManager* m = TweenManager::Instance();
    return m ? m->KillAll(complete) : 0;
}

// Handle setters ---------------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
    // Ignored once the tween has started, as its delay is over by then. Before that, the full
    // delay and the remaining part are set together.
    if (!mCore || mCore->started) return *this;
    mCore->delay = std::max(0.0f, seconds);
    mCore->delayLeft = mCore->delay;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (mCore) mCore->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!mCore) return *this;
    // Any negative count becomes -1, which is endless; 0 becomes 1, so the tween runs at least
    // once.
    mCore->loops = loops < 0 ? -1 : std::max(1, loops);
    mCore->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (mCore) mCore->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (!mCore) return *this;
    mCore->target = Ref<Object>(target);
    // Kept beside the reference so that a lost target can be told from never having had one.
    mCore->hasTarget = target != nullptr;
    return *this;
}

Tween& Tween::OnComplete(TweenCallback callback) {
    if (mCore) mCore->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (mCore) mCore->Finish(complete);
}

void Tween::Pause() {
    if (IsActive()) mCore->paused = true;
}

void Tween::Play() {
    if (IsActive()) mCore->paused = false;
}

void Tween::Restart() {
    // A finished or killed tween is not revived; playing it again takes a new tween.
    if (IsActive()) mCore->Rewind();
}
