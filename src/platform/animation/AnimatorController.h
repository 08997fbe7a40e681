#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Asset.h"
#include "platform/core/LoadContext.h"

// A state of the base layer: a clip played at a speed (no clip holds the rest pose).
struct AnimatorState : Reflected {
    std::string Name;
    std::shared_ptr<AnimationClip> Clip;
    float Speed = 1;
};

// A move between states. From names a state or "Any" (every state). It fires when its trigger
// is set (the trigger is then used up), when the state's normalised time reaches ExitTime
// (HasExitTime), or when both hold if it has both. Duration is the cross-fade in seconds.
struct AnimatorTransition : Reflected {
    std::string From;
    std::string To;
    std::string Trigger;
    bool HasExitTime = false;
    float ExitTime = 1; // 1 = the end of the clip
    float Duration = 0.1f;
    bool CanTransitionToSelf = false; // "Any" transitions only: may restart the current state
};

// A character's animation graph: one layer ("Base Layer") of states with clips, a default state,
// triggers and transitions. Loaded from "Animations/<name>.json":
//   { "DefaultState": "TriggerIdle", "Triggers": ["TriggerIdle", "TriggerWalk"],
//     "States": [ { "Name": "TriggerIdle", "Clip": { "asset": "Animations/Clips/PlayerIdle" } } ],
//     "Transitions": [ { "From": "Any", "To": "TriggerWalk", "Trigger": "TriggerWalk", "Duration": 0.2 } ] }
// Shared by every Animator that plays it; read-only once loaded.
class AnimatorController : public Asset {
public:
    static constexpr const char* kAnyState = "Any";
    static constexpr const char* kBaseLayer = "Base Layer";

    std::string DefaultState;
    std::vector<std::string> Triggers;
    std::vector<AnimatorState> States;
    std::vector<AnimatorTransition> Transitions;

    // Resolved transition: state indices (-1 from: any state) and trigger index (-1: none).
    struct Link {
        int from = -1;
        int to = 0;
        int trigger = -1;
        size_t transition = 0; // index in Transitions
    };

    // Checks names and builds the look-ups; false with the reason in the context. Controllers
    // loaded from data are prepared; one built in code is prepared on first use.
    bool Prepare(LoadContext& ctx);
    bool prepared() const { return mPrepared; }

    int StateIndex(const std::string& name) const;
    int TriggerIndex(const std::string& name) const;
    // Base-layer state by the hash of its full path ("Base Layer." + name).
    int StateIndexByHash(int fullPathHash) const;
    int DefaultStateIndex() const { return mDefault; }
    const std::vector<Link>& Links() const { return mLinks; }

private:
    bool mPrepared = false;
    int mDefault = 0;
    std::map<std::string, int> mStateByName;
    std::map<std::string, int> mTriggerByName;
    std::map<int, int> mStateByHash;
    std::vector<Link> mLinks; // "Any" links first, then the rest, each in data order
};

// The 32-bit hash of a state's full path, as HasState takes it (FNV-1a of the text).
int AnimatorStringToHash(const std::string& text);
