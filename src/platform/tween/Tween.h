#pragma once
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/tween/TweenCore.h"

class Object;
class Transform;

// Value blends used by tweens. Unclamped, so overshooting eases (out-back) overshoot the value;
// rotations take the shortest way.
inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector2 TweenLerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * t;
}
inline Vector3 TweenLerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}
inline Color TweenLerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Quaternion TweenLerp(const Quaternion& a, const Quaternion& b, float t);

// A handle to a running tween: a value moved from where it stands when the tween starts (after
// its delay) to an end value over a duration, on game time unless SetUpdate(true). Copies name the
// same tween; a handle whose tween has ended is inert. Setters chain:
//   Tween::LocalMove(leg, Vector3::zero(), 0.5f).SetEase(Ease::OutBack).SetUpdate(true).OnComplete(fn);
// A tween with a target stops silently (no callback) when the target is destroyed; Kill(target)
// stops every tween of a target. A tween without a target does not outlive the active scene.
// Main thread only; tweens advance after the frame's updates and routines.
class Tween {
public:
    Tween() = default;

    // Any value through a getter and a setter: float, Vector2, Vector3, Color or Quaternion. A
    // material's float, an image's fill amount or a rectangle's anchored position go this way,
    // with the owning component as the target:
    //   Tween::To<float>(image, [image] { return image->fillAmount; },
    //                    [image](const float& v) { image->fillAmount = v; }, 1.0f, seconds).SetUpdate(true);
    template <class T, class Getter, class Setter>
    static Tween To(Getter getter, Setter setter, const T& end, float duration) {
        return Make(duration, [getter = std::move(getter), setter = std::move(setter), end,
                               start = T{}](TweenStep step, float e) mutable {
            if (step == TweenStep::Begin)
                start = getter();
            else
                setter(TweenLerp(start, end, e));
        });
    }
    // The same, tied to a target: it stops with the target and Kill(target) finds it.
    template <class T, class Getter, class Setter>
    static Tween To(Object* target, Getter getter, Setter setter, const T& end, float duration) {
        return To<T>(std::move(getter), std::move(setter), end, duration).SetTarget(target);
    }

    // Transform shortcuts; the transform is the target.
    static Tween Move(Transform* t, const Vector3& to, float duration);
    static Tween LocalMove(Transform* t, const Vector3& to, float duration);
    static Tween Rotate(Transform* t, const Quaternion& to, float duration);
    static Tween LocalRotate(Transform* t, const Quaternion& to, float duration);
    static Tween LocalRotate(Transform* t, const Vector3& toEuler, float duration) {
        return LocalRotate(t, Quaternion::Euler(toEuler), duration);
    }
    static Tween Scale(Transform* t, const Vector3& to, float duration);
    // Hops in world space to `end`: `jumps` arcs of `height` metres above the straight path.
    static Tween Jump(Transform* t, const Vector3& end, float height, int jumps, float duration);
    // Turns to face a world point (taken when the tween starts).
    static Tween LookAt(Transform* t, const Vector3& point, float duration,
                        const Vector3& up = Vector3::up());
    // Shakes out from the start and settles back on it exactly: the local rotation by up to
    // `strength` degrees (Euler), position by metres, scale by a factor offset. `vibrato` is
    // oscillations per second; `elasticity` 0..1 is how far each swing passes back beyond the start.
    // Linear time by default (the shake itself eases).
    static Tween PunchRotation(Transform* t, const Vector3& strength, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchPosition(Transform* t, const Vector3& strength, float duration, int vibrato = 10,
                               float elasticity = 1);
    static Tween PunchScale(Transform* t, const Vector3& strength, float duration, int vibrato = 10,
                            float elasticity = 1);
    // Offset 0..1 of a punch at linear progress `t`: starts and ends at 0, first swing to 1.
    static float PunchShape(float t, int swings, float elasticity);

    // Every live tween of a target stops: completed (end value and callback) or where it stands.
    // Returns how many stopped.
    static int Kill(Object* target, bool complete = false);
    static bool IsTweening(Object* target);
    static int KillAll(bool complete = false);

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // True: real (unscaled) time, so bullet time does not slow it.
    Tween& SetUpdate(bool unscaled);
    Tween& SetTarget(Object* target);
    Tween& OnComplete(TweenCallback callback);

    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();
    // Back to the start value and its delay, playing.
    void Restart();
    bool IsActive() const { return mCore && !mCore->dead && !mCore->TargetLost(); }
    bool IsPlaying() const { return IsActive() && !mCore->paused; }
    uint64_t id() const { return mCore ? mCore->id : 0; }
    explicit operator bool() const { return IsActive(); }

private:
    static Tween Make(float duration, TweenDrive drive);
    // A punch: `drive` takes the start, then receives the shake offset 0..1 (signed).
    static Tween Punch(Transform* t, float duration, int vibrato, float elasticity,
                       InlineFunction<void(TweenStep, float), 80> drive);

    std::shared_ptr<TweenCore> mCore;
};
