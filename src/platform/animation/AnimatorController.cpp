/*
 * Loads animation graphs from JSON and turns their names into indices, so an Animator can step
 * through states, triggers and transitions by number. LoadController reads the fields and then
 * calls Prepare, which checks them, fills the name and hash look-ups and builds the links that
 * transitions are run from. StateIndex, TriggerIndex and StateIndexByHash answer from those
 * look-ups, with -1 for a name or hash they do not hold.
 */
#include "platform/animation/AnimatorController.h"

#include <fmt/format.h>

#include "platform/core/Json.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"

KL_REGISTER(AnimatorState, Reflected) {
    t.Field("Name", &AnimatorState::Name);
    t.Field("Clip", &AnimatorState::Clip);
    t.Field("Speed", &AnimatorState::Speed).Min(0);
}
KL_REGISTER(AnimatorTransition, Reflected) {
    t.Field("From", &AnimatorTransition::From);
    t.Field("To", &AnimatorTransition::To);
    t.Field("Trigger", &AnimatorTransition::Trigger);
    t.Field("HasExitTime", &AnimatorTransition::HasExitTime);
    t.Field("ExitTime", &AnimatorTransition::ExitTime).Min(0);
    t.Field("Duration", &AnimatorTransition::Duration).Min(0);
    t.Field("CanTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
}
KL_REGISTER(AnimatorController, Asset) {
    t.Field("DefaultState", &AnimatorController::DefaultState);
    t.Field("Triggers", &AnimatorController::Triggers);
    t.Field("States", &AnimatorController::States);
    t.Field("Transitions", &AnimatorController::Transitions);
}

int AnimatorStringToHash(const std::string& text) {
    uint32_t h = 2166136261u;
    // Bytes are read as unsigned so that values above 127 are not sign-extended before the XOR.
    // The product wraps modulo 2^32, and the returned int may be negative for a valid hash.
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

namespace {

std::shared_ptr<Asset> LoadController(const std::string& file, std::string& error) {
    std::string parseError;
    auto json = ReadJsonFile(file, &parseError);
    if (!json) {
        error = file + ": " + parseError;
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    LoadContext ctx;
    ctx.file = file;
    ctx.object = "AnimatorController";
    // Prepare runs only if the fields were read, since it works on the filled lists.
    if (!TypeRegistry::Get().ReadFields(*TypeRegistry::Get().Find<AnimatorController>(), *controller, *json,
                                        ctx) ||
        !controller->Prepare(ctx)) {
        error = ctx.error;
        return nullptr;
    }
    return controller;
}

[[maybe_unused]] const bool kLoader = [] {
    Resources::RegisterLoader(std::type_index(typeid(AnimatorController)), {".json"}, LoadController);
    return true;
}();

} // namespace

// States and triggers are indexed first because the default state and the transitions are resolved
// through those maps. mPrepared is set last, so a first run that fails leaves it false. Clearing
// the look-ups lets Prepare run again on the same controller.
bool AnimatorController::Prepare(LoadContext& ctx) {
    mStateByName.clear();
    mTriggerByName.clear();
    mStateByHash.clear();
    mLinks.clear();
    if (States.empty()) return ctx.Fail("a controller needs at least one state");
    for (size_t i = 0; i < States.size(); ++i) {
        const std::string& name = States[i].Name;
        // Set before the checks so that a failure can name the entry, such as States[2].Name.
        ctx.field = fmt::format("States[{}].Name", i);
        if (name.empty() || name == kAnyState) return ctx.Fail(fmt::format("'{}' cannot name a state", name));
        if (!mStateByName.emplace(name, static_cast<int>(i)).second) {
            return ctx.Fail(fmt::format("two states are named '{}'", name));
        }
        mStateByHash[AnimatorStringToHash(std::string(kBaseLayer) + "." + name)] = static_cast<int>(i);
    }
    for (size_t i = 0; i < Triggers.size(); ++i) {
        ctx.field = fmt::format("Triggers[{}]", i);
        if (!mTriggerByName.emplace(Triggers[i], static_cast<int>(i)).second) {
            return ctx.Fail(fmt::format("trigger '{}' is listed twice", Triggers[i]));
        }
    }
    ctx.field = "DefaultState";
    // An empty DefaultState picks the first state.
    mDefault = DefaultState.empty() ? 0 : StateIndex(DefaultState);
    if (mDefault < 0) return ctx.Fail(fmt::format("no state named '{}'", DefaultState));

    std::vector<Link> any, rest;
    for (size_t i = 0; i < Transitions.size(); ++i) {
        const AnimatorTransition& tr = Transitions[i];
        ctx.field = fmt::format("Transitions[{}]", i);
        Link link;
        link.transition = i;
        link.from = tr.From == kAnyState ? -1 : StateIndex(tr.From);
        link.to = StateIndex(tr.To);
        // An index of -1 stands for both any state and an unknown name, so From is compared again
        // to tell them apart.
        if (tr.From != kAnyState && link.from < 0)
            return ctx.Fail(fmt::format("no state named '{}'", tr.From));
        if (link.to < 0) return ctx.Fail(fmt::format("no state named '{}'", tr.To));
        if (!tr.Trigger.empty()) {
            link.trigger = TriggerIndex(tr.Trigger);
            if (link.trigger < 0) return ctx.Fail(fmt::format("no trigger named '{}'", tr.Trigger));
        }
        // With neither condition, nothing in CheckTransitions would hold the transition back once
        // its state was current.
        if (link.trigger < 0 && !tr.HasExitTime)
            return ctx.Fail("a transition needs a trigger or an exit time");
        if (link.trigger < 0 && link.from < 0) return ctx.Fail("a transition from any state needs a trigger");
        (link.from < 0 ? any : rest).push_back(link);
    }
    // CheckTransitions takes the first link that passes, so when an "Any" transition and one from
    // the current state wait on the same trigger and both could fire, the "Any" one wins.
    mLinks = std::move(any);
    mLinks.insert(mLinks.end(), rest.begin(), rest.end());
    ctx.field.clear();
    mPrepared = true;
    return true;
}

int AnimatorController::StateIndex(const std::string& name) const {
    auto it = mStateByName.find(name);
    return it == mStateByName.end() ? -1 : it->second;
}

int AnimatorController::TriggerIndex(const std::string& name) const {
    auto it = mTriggerByName.find(name);
    return it == mTriggerByName.end() ? -1 : it->second;
}

int AnimatorController::StateIndexByHash(int fullPathHash) const {
    auto it = mStateByHash.find(fullPathHash);
    return it == mStateByHash.end() ? -1 : it->second;
}
