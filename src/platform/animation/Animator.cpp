/*
 * Runs a controller's state machine and writes the resulting pose to the bones. Advance drives
 * each step: Ready prepares and binds on demand, the clock moves, CheckTransitions may Enter
 * another state, SamplePose fills mScratch, a running blend mixes it with mFromPose, and WritePose
 * applies mPose. The pose vectors share the indices of mBones, and mCurveBones maps a state's
 * curves to those indices, so Bind has to run before anything is sampled.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <map>

#include "platform/animation/internal/AnimationModule.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

KL_REGISTER(Animator, MonoBehaviour) {
    t.Field("Controller", &Animator::Controller);
    t.Field("UpdateMode", &Animator::UpdateMode);
    t.Field("Speed", &Animator::Speed).Min(0);
    t.Method("Play", &Animator::Play);
    t.Method("SetTrigger", &Animator::SetTrigger);
    t.Method("ResetTrigger", &Animator::ResetTrigger);
}

namespace {

// Position and scale mix linearly and rotation by slerp. The active flag cannot be mixed, so it
// switches at the midpoint: w = 0.49 keeps a's flag, w = 0.5 takes b's.
BonePose Blend(const BonePose& a, const BonePose& b, float w) {
    BonePose out;
    out.position = Vector3::LerpUnclamped(a.position, b.position, w);
    out.rotation = Quaternion::Slerp(a.rotation, b.rotation, w);
    out.scale = Vector3::LerpUnclamped(a.scale, b.scale, w);
    out.active = w < 0.5f ? a.active : b.active;
    return out;
}

} // namespace

void Animator::OnEnable() {
    if (auto* m = Engine::Get().GetModule<AnimationModule>()) m->Add(this);
    // A state of -1 makes the next Ready enter the default state. The binding is kept, so the
    // bones and rest poses found earlier stay in use.
    mState = -1;
    std::fill(mTriggers.begin(), mTriggers.end(), false);
}

void Animator::OnDisable() {
    if (auto* m = Engine::Get().GetModule<AnimationModule>()) m->Remove(this);
}

// Controller look-ups -------------------------------------------------------------------------

bool Animator::Ready() {
    // True means a prepared controller, bones bound to it and a valid mState, which callers then
    // index with. If Prepare fails the controller is dropped, so the error is logged once and
    // later calls stop at the null test.
    if (!Controller) return false;
    if (!Controller->prepared()) {
        LoadContext ctx;
        ctx.object = name();
        ctx.field = "Controller";
        if (!Controller->Prepare(ctx)) {
            Debug::LogError("Animator on '{}': {}", name(), ctx.error);
            Controller = nullptr;
            return false;
        }
    }
    // Bind resets mState to -1, so it has to come before the default state is entered. Assigning
    // another controller or calling Rebind leads here on the next call.
    if (!mBound || mBoundController != Controller) Bind();
    if (mState < 0) Enter(Controller->DefaultStateIndex(), 0);
    return true;
}

void Animator::Bind() {
    mBound = true;
    mBoundController = Controller;
    mBones.clear();
    mCurveBones.assign(Controller->States.size(), {});
    mTriggers.assign(Controller->Triggers.size(), false);
    mState = -1;
    // Each path is looked up once for the whole controller. Clips that key the same path share one
    // bone, and a missing path is remembered as -1 so the warning lists it once.
    std::map<std::string, int> byPath;
    std::vector<std::string> missing;
    for (size_t s = 0; s < Controller->States.size(); ++s) {
        const AnimationClip* clip = Controller->States[s].Clip.get();
        if (!clip) continue;
        for (size_t c = 0; c < clip->Curves.size(); ++c) {
            const std::string& path = clip->Curves[c].Path;
            auto it = byPath.find(path);
            if (it == byPath.end()) {
                Transform* t = path.empty() ? transform() : transform()->Find(path);
                int index = -1;
                if (t) {
                    index = static_cast<int>(mBones.size());
                    Bone b;
                    b.transform = Ref<Transform>(t);
                    b.rest = {t->localPosition(), t->localRotation(), t->localScale(),
                              t->gameObject()->activeSelf()};
                    mBones.push_back(b);
                } else {
                    missing.push_back(path);
                }
                it = byPath.emplace(path, index).first;
            }
            // The index is stored even when it is -1: SamplePose uses the position in this list as
            // the curve number, and leaving one out would shift the curves after it.
            mCurveBones[s].push_back(it->second);
            if (it->second >= 0) mBones[static_cast<size_t>(it->second)].channels |= clip->ChannelsOf(c);
        }
    }
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing)
            list += (list.empty() ? "" : ", ") + m;
        Debug::LogWarning("Animator on '{}' ({}): no bone at {}; those curves are skipped", name(),
                          Controller->path, list);
    }
    mPose.resize(mBones.size());
    for (size_t i = 0; i < mBones.size(); ++i)
        mPose[i] = mBones[i].rest;
}

// Parameters and states ---------------------------------------------------------------------------

void Animator::SetTrigger(const std::string& triggerName) {
    if (!Ready()) return;
    int i = Controller->TriggerIndex(triggerName);
    if (i < 0) {
        if (mWarnedTriggers.insert(triggerName).second) {
            Debug::LogWarning("Animator on '{}': the controller has no trigger '{}'", name(), triggerName);
        }
        return;
    }
    mTriggers[static_cast<size_t>(i)] = true;
}

void Animator::ResetTrigger(const std::string& triggerName) {
    if (!Ready()) return;
    int i = Controller->TriggerIndex(triggerName);
    if (i >= 0) mTriggers[static_cast<size_t>(i)] = false;
}

bool Animator::GetTrigger(const std::string& triggerName) const {
    // Being const, this cannot bind. Until mTriggers has been sized for the current controller the
    // answer is false.
    if (!Controller || !mBound || mBoundController != Controller) return false;
    int i = Controller->TriggerIndex(triggerName);
    return i >= 0 && mTriggers[static_cast<size_t>(i)];
}

bool Animator::HasState(int layer, int fullPathHash) const {
    if (layer != 0 || !Controller || !Controller->prepared()) return false;
    return Controller->StateIndexByHash(fullPathHash) >= 0;
}

bool Animator::HasState(int layer, const std::string& fullPathOrName) const {
    if (layer != 0 || !Controller || !Controller->prepared()) return false;
    const std::string prefix = std::string(AnimatorController::kBaseLayer) + ".";
    if (fullPathOrName.starts_with(prefix)) return HasState(layer, StringToHash(fullPathOrName));
    return Controller->StateIndex(fullPathOrName) >= 0;
}

void Animator::Play(const std::string& stateName) {
    CrossFade(stateName, 0);
}

void Animator::CrossFade(const std::string& stateName, float seconds) {
    if (!Ready()) return;
    int s = Controller->StateIndex(stateName);
    if (s < 0) {
        Debug::LogWarning("Animator on '{}': the controller has no state '{}'", name(), stateName);
        return;
    }
    Enter(s, seconds);
    // Without a blend the new pose is written now instead of at the next Advance. mPose is updated
    // as well, so a transition fired next blends from it.
    if (seconds <= 0) {
        SamplePose(mState, 0, mPose);
        WritePose();
    }
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    if (!Controller || mState < 0 || mBoundController != Controller) return kNone;
    return Controller->States[static_cast<size_t>(mState)].Name;
}

float Animator::StateLength(int state) const {
    const AnimationClip* clip = Controller->States[static_cast<size_t>(state)].Clip.get();
    return clip ? clip->Length : 0.0f;
}

float Animator::NormalizedTime() const {
    if (mState < 0 || !Controller) return 0;
    float length = StateLength(mState);
    // The time is not wrapped: 3 s into a 2 s clip gives 1.5. A state with no clip, or one of zero
    // length, counts as fully played, so an exit time of up to 1 is reached on its first step.
    return length > 0 ? mTime / length : 1.0f;
}

void Animator::Enter(int state, float blend) {
    // The blend starts from the pose on screen, so a transition that interrupts another is smooth.
    mFromPose = mPose;
    mState = state;
    mTime = 0;
    mBlendElapsed = 0;
    mBlendDuration = std::max(0.0f, blend);
}

// Stepping ---------------------------------------------------------------------------------------

void Animator::CheckTransitions(float lastNormalized) {
    // The first link that passes is taken and the rest wait for a later step, so the order of
    // Links decides between transitions that are ready together.
    for (const auto& link : Controller->Links()) {
        const AnimatorTransition& tr = Controller->Transitions[link.transition];
        if (link.from >= 0 && link.from != mState) continue;
        if (link.from < 0 && link.to == mState && !tr.CanTransitionToSelf) continue;
        if (link.trigger >= 0 && !mTriggers[static_cast<size_t>(link.trigger)]) continue;
        if (tr.HasExitTime) {
            float now = NormalizedTime();
            // Without a trigger, only the step that crosses ExitTime fires: with ExitTime 1, going
            // from 0.95 to 1.02 does, from 1.02 to 1.1 does not. With a trigger, any step at or
            // past ExitTime will do, so a trigger set late still works.
            bool reached = now >= tr.ExitTime && (lastNormalized < tr.ExitTime || link.trigger >= 0);
            if (!reached) continue;
        }
        if (link.trigger >= 0) mTriggers[static_cast<size_t>(link.trigger)] = false;
        Enter(link.to, tr.Duration);
        return;
    }
}

void Animator::Advance(float dt) {
    if (!Ready()) return;
    // A negative dt becomes 0. Speed scales both the clip time and the blend, while the state's
    // own Speed affects the clip time alone.
    float step = std::max(0.0f, dt) * Speed;
    // A state just entered counts as before its start, so an exit time of 0 still fires.
    float lastNormalized = mTime <= 0 ? -1.0f : NormalizedTime();
    mTime += step * Controller->States[static_cast<size_t>(mState)].Speed;
    CheckTransitions(lastNormalized);
    // A blend begun in this step advances at once: with a duration of 0.2 and a step of 0.05 the
    // first weight is 0.25. The finish test also keeps the weight under 1.
    if (mBlendDuration > 0) {
        mBlendElapsed += step;
        if (mBlendElapsed >= mBlendDuration) mBlendDuration = 0;
    }
    SamplePose(mState, mTime, mScratch);
    if (mBlendDuration > 0) {
        float w = mBlendElapsed / mBlendDuration;
        for (size_t i = 0; i < mPose.size(); ++i)
            mPose[i] = Blend(mFromPose[i], mScratch[i], w);
    } else {
        mPose.swap(mScratch);
    }
    WritePose();
}

void Animator::SamplePose(int state, float time, std::vector<BonePose>& out) const {
    out.resize(mBones.size());
    for (size_t i = 0; i < mBones.size(); ++i)
        out[i] = mBones[i].rest;
    const AnimationClip* clip = Controller->States[static_cast<size_t>(state)].Clip.get();
    if (!clip) return;
    float t = clip->ClipTime(time);
    const std::vector<int>& bones = mCurveBones[static_cast<size_t>(state)];
    for (size_t c = 0; c < bones.size(); ++c) {
        if (bones[c] >= 0) clip->Sample(c, t, out[static_cast<size_t>(bones[c])]);
    }
}

void Animator::WritePose() {
    for (size_t i = 0; i < mBones.size(); ++i) {
        Transform* t = mBones[i].transform.Get();
        // A bone whose reference no longer resolves is passed over; its entry stays, so the other
        // indices hold.
        if (!t) continue;
        const unsigned ch = mBones[i].channels;
        const BonePose& p = mPose[i];
        if (ch & AnimationClip::kPosition) t->SetLocalPosition(p.position);
        if (ch & AnimationClip::kRotation) t->SetLocalRotation(p.rotation);
        if (ch & AnimationClip::kScale) t->SetLocalScale(p.scale);
        if ((ch & AnimationClip::kActive) && t->gameObject()->activeSelf() != p.active)
            t->gameObject()->SetActive(p.active);
    }
}
