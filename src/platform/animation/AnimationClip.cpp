/*
 * Loads keyframed clips from JSON and samples them into bone poses. LoadClip reads the fields and
 * then calls Prepare, which checks key order, normalises rotations and settles the length; a clip
 * that fails either step is not returned. At play time ClipTime turns the time since the state
 * began into clip time, and Sample uses that to write one curve's keyed channels. Sampling finds
 * keys by binary search, so it relies on the order Prepare has checked.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "platform/core/Json.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"

KL_REGISTER(VectorKey, Reflected) {
    t.Field("t", &VectorKey::t).Min(0);
    t.Field("v", &VectorKey::v);
}
KL_REGISTER(RotationKey, Reflected) {
    t.Field("t", &RotationKey::t).Min(0);
    t.Field("v", &RotationKey::v);
}
KL_REGISTER(ActiveKey, Reflected) {
    t.Field("t", &ActiveKey::t).Min(0);
    t.Field("v", &ActiveKey::v);
}
KL_REGISTER(BoneCurve, Reflected) {
    t.Field("Path", &BoneCurve::Path);
    t.Field("Position", &BoneCurve::Position);
    t.Field("Rotation", &BoneCurve::Rotation);
    t.Field("Scale", &BoneCurve::Scale);
    t.Field("Active", &BoneCurve::Active);
}
KL_REGISTER(AnimationClip, Asset) {
    t.Field("Length", &AnimationClip::Length).Min(0);
    t.Field("Loop", &AnimationClip::Loop);
    t.Field("Relative", &AnimationClip::Relative);
    t.Field("Curves", &AnimationClip::Curves);
}

namespace {

// Index of the key at or before `t` in time-ordered keys (0 before the first).
template <class K> size_t KeyBefore(const std::vector<K>& keys, float t) {
    // Finds the first key later than t and steps back one, so of several keys at the same time the
    // last wins: with keys at 0, 1, 1 and 2, t = 1 gives index 2.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const K& k) { return v < k.t; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Fraction of the way from key i to key i + 1 at time t; 0 past the last key.
template <class K> float Between(const std::vector<K>& keys, size_t i, float t) {
    // A result of 0 also tells the samplers not to read key i + 1, which does not exist here.
    if (i + 1 >= keys.size()) return 0;
    float span = keys[i + 1].t - keys[i].t;
    // With keys at 0 and 0.6 s, t = 0.15 gives 0.25. The clamp holds the first key's value for
    // times before it.
    return span > 0 ? std::clamp((t - keys[i].t) / span, 0.0f, 1.0f) : 1.0f;
}

// The keys must not be empty, as keys[i] is read in either case; Sample tests for that first.
// SampleRotation has the same need.
Vector3 SampleVector(const std::vector<VectorKey>& keys, float t) {
    size_t i = KeyBefore(keys, t);
    float f = Between(keys, i, t);
    return f > 0 ? Vector3::LerpUnclamped(keys[i].v, keys[i + 1].v, f) : keys[i].v;
}

Quaternion SampleRotation(const std::vector<RotationKey>& keys, float t) {
    size_t i = KeyBefore(keys, t);
    float f = Between(keys, i, t);
    return f > 0 ? Quaternion::Slerp(keys[i].v, keys[i + 1].v, f) : keys[i].v;
}

// Besides checking order, raises `last` to the latest key time seen; the caller passes the same
// variable for each channel and curve. Equal times are accepted, which lets a curve jump from one
// value to another.
template <class K>
bool CheckOrder(const std::vector<K>& keys, const BoneCurve& curve, const char* channel, float& last,
                LoadContext& ctx) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (i > 0 && keys[i].t < keys[i - 1].t) {
            ctx.field = fmt::format("Curves[{}].{}", curve.Path, channel);
            return ctx.Fail(fmt::format("key {} at {} s comes before the key ahead of it", i, keys[i].t));
        }
        last = std::max(last, keys[i].t);
    }
    return true;
}

std::shared_ptr<Asset> LoadClip(const std::string& file, std::string& error) {
    std::string parseError;
    auto json = ReadJsonFile(file, &parseError);
    if (!json) {
        error = file + ": " + parseError;
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    LoadContext ctx;
    ctx.file = file;
    ctx.object = "AnimationClip";
    // Prepare runs only when the fields were read without error; either failure leaves its reason
    // in the context.
    if (!TypeRegistry::Get().ReadFields(*TypeRegistry::Get().Find<AnimationClip>(), *clip, *json, ctx) ||
        !clip->Prepare(ctx)) {
        error = ctx.error;
        return nullptr;
    }
    return clip;
}

// The flag exists so that its initialiser runs at program start and registers the loader.
[[maybe_unused]] const bool kLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(AnimationClip)), {".json"}, LoadClip);
    return true;
}();

} // namespace

bool AnimationClip::Prepare(LoadContext& ctx) {
    float last = 0;
    for (auto& c : Curves) {
        // Done before the order checks, so their messages show the path with forward slashes.
        for (char& ch : c.Path) {
            if (ch == '\\') ch = '/';
        }
        if (!CheckOrder(c.Position, c, "Position", last, ctx) ||
            !CheckOrder(c.Rotation, c, "Rotation", last, ctx) ||
            !CheckOrder(c.Scale, c, "Scale", last, ctx) || !CheckOrder(c.Active, c, "Active", last, ctx)) {
            return false;
        }
        // Normalised once here, so that Slerp and the relative product work on unit quaternions.
        for (auto& k : c.Rotation)
            k.v = k.v.normalized();
    }
    // The given length can only grow: 1.0 with a last key at 1.2 becomes 1.2, while 2.0 stays and
    // the last keys hold for the remainder.
    Length = std::max(Length, last);
    return true;
}

float AnimationClip::ClipTime(float stateTime) const {
    // Also keeps fmod from dividing by zero, which would give NaN.
    if (Length <= 0) return 0;
    if (!Loop) return std::clamp(stateTime, 0.0f, Length);
    float t = std::fmod(stateTime, Length);
    // fmod keeps the sign of its input: with length 1.2, a time of 2.5 wraps to 0.1, and -0.3
    // stays -0.3 until the length is added, giving 0.9.
    return t < 0 ? t + Length : t;
}

unsigned AnimationClip::ChannelsOf(size_t curve) const {
    const BoneCurve& c = Curves[curve];
    return (c.Position.empty() ? 0u : kPosition) | (c.Rotation.empty() ? 0u : kRotation) |
           (c.Scale.empty() ? 0u : kScale) | (c.Active.empty() ? 0u : kActive);
}

// Channels without keys leave the pose as it was. For a Relative clip the pose is also an input,
// so it must be reset to the rest pose before each call or the offsets add up.
void AnimationClip::Sample(size_t curve, float t, BonePose& pose) const {
    const BoneCurve& c = Curves[curve];
    if (!c.Position.empty()) {
        Vector3 p = SampleVector(c.Position, t);
        pose.position = Relative ? pose.position + p : p;
    }
    if (!c.Rotation.empty()) {
        Quaternion q = SampleRotation(c.Rotation, t);
        pose.rotation = Relative ? (pose.rotation * q).normalized() : q;
    }
    if (!c.Scale.empty()) {
        Vector3 s = SampleVector(c.Scale, t);
        pose.scale = Relative ? Vector3::Scale(pose.scale, s) : s;
    }
    // The flag is taken from the key as it stands, even in a Relative clip; before the first key,
    // that key's value applies.
    if (!c.Active.empty()) pose.active = c.Active[KeyBefore(c.Active, t)].v;
}
