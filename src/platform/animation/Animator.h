#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/EnumTable.h"
#include "platform/core/MonoBehaviour.h"

class Transform;

// Normal: game time (slowed by bullet time). UnscaledTime: real time.
KL_ENUM(AnimatorUpdateMode, Normal, UnscaledTime)

// Plays a controller on the bones below its object. Bones are children addressed by the clips'
// paths from this object; they are looked up once, on the first update, and a missing one is
// skipped with one warning. Only the channels some clip of the controller keys are written:
// a channel the current state does not key returns to its rest pose (the value at that lookup),
// others are left to their owners (tweens, the hook, physics).
// A transition cross-fades from the pose on screen when it fires (so one may interrupt another)
// into the new state, which plays from its start. Advanced by AnimationModule after the updates;
// disabling the component (a rig going limp) stops it writing. Enabling starts the default state
// again with no trigger set.
class Animator : public MonoBehaviour {
public:
    std::shared_ptr<AnimatorController> Controller;
    AnimatorUpdateMode UpdateMode = AnimatorUpdateMode::Normal;
    float Speed = 1;

    void OnEnable() override;
    void OnDisable() override;

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;
    // Layer 0 only: a state by the hash of its full path (StringToHash("Base Layer.Idle")), or
    // by its full path or bare name.
    bool HasState(int layer, int fullPathHash) const;
    bool HasState(int layer, const std::string& fullPathOrName) const;
    static int StringToHash(const std::string& text) { return AnimatorStringToHash(text); }

    // Jumps to a state at its start, without a blend.
    void Play(const std::string& stateName);
    // Blends into a state over `seconds`.
    void CrossFade(const std::string& stateName, float seconds);
    // Looks the bones up again (after the rig changed).
    void Rebind() { mBound = false; }

    const std::string& CurrentStateName() const;
    bool IsInState(const std::string& name) const { return CurrentStateName() == name; }
    // Time in the current state over its clip length (1 = one play of the clip).
    float NormalizedTime() const;
    bool IsInTransition() const { return mBlendDuration > 0; }

    // One step of the animation clock (the module picks game or real time).
    void Advance(float dt);

private:
    struct Bone {
        Ref<Transform> transform;
        unsigned channels = 0;
        BonePose rest;
    };

    bool Ready();
    void Bind();
    void Enter(int state, float blend);
    void CheckTransitions(float lastNormalized);
    void SamplePose(int state, float time, std::vector<BonePose>& out) const;
    void WritePose();
    float StateLength(int state) const;

    std::shared_ptr<AnimatorController> mBoundController;
    bool mBound = false;
    std::vector<Bone> mBones;
    std::vector<std::vector<int>> mCurveBones; // per state: bone of each curve of its clip, -1 missing
    std::vector<bool> mTriggers;
    std::set<std::string> mWarnedTriggers;

    int mState = -1;
    float mTime = 0;
    float mBlendElapsed = 0;
    float mBlendDuration = 0;
    std::vector<BonePose> mPose;
    std::vector<BonePose> mFromPose;
    std::vector<BonePose> mScratch;
};
