#pragma once
#include <string>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"

// Calls a registered method by name on a target object, from level data: when a collider
// enters this object's trigger (optionally only one with TriggerTag), or when Call is invoked
// (by a room event, another binding, or by name). The target is Target (an object of the same
// template), else the active object found by TargetPath at call time (objects spawned at run
// time, such as "Player"), else this object. The method is looked up on the target's
// components through the type registry; an unknown target or method logs a warning naming
// this object and does nothing else.
class MethodTrigger : public MonoBehaviour {
public:
    void OnTriggerEnter(Collider* pOther) override;

    // Makes the call now (again, unless Once); false when nothing was called.
    bool Call();
    // The same, registered by name as "Call" for other bindings.
    void CallByName() { Call(); }

    Ref<GameObject> Target;
    std::string TargetPath;
    std::string Method;
    std::string Argument;
    bool CallOnTrigger = true;
    std::string TriggerTag;
    bool Once = true;

    int CallCount() const { return mCalls; }

private:
    GameObject* ResolveTarget() const;
    int mCalls = 0;
};
