/*
 * Registers the fields that level data may set and carries out the call: OnTriggerEnter filters
 * the collider, then Call finds the target and sends it the method with its argument.
 */
#include "platform/core/MethodTrigger.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Collider.h"

KL_REGISTER(MethodTrigger, MonoBehaviour) {
    t.Field("Target", &MethodTrigger::Target)
        .Field("TargetPath", &MethodTrigger::TargetPath)
        .Field("Method", &MethodTrigger::Method)
        .Required()
        .Field("Argument", &MethodTrigger::Argument)
        .Field("CallOnTrigger", &MethodTrigger::CallOnTrigger)
        .Field("TriggerTag", &MethodTrigger::TriggerTag)
        .Field("Once", &MethodTrigger::Once);
    t.Method("Call", &MethodTrigger::CallByName);
}

void MethodTrigger::OnTriggerEnter(Collider* pOther) {
    if (!CallOnTrigger || !pOther) return;
    if (!TriggerTag.empty() && !pOther->gameObject()->CompareTag(TriggerTag)) return;
    Call();
}

// A TargetPath that finds nothing gives null, not this object, so Call warns instead of calling
// the method on the wrong object.
GameObject* MethodTrigger::ResolveTarget() const {
    if (GameObject* t = Target.Get()) return t;
    if (!TargetPath.empty()) return GameObject::Find(TargetPath);
    return gameObject();
}

bool MethodTrigger::Call() {
    if (Once && mCalls > 0) return false;
    GameObject* target = ResolveTarget();
    if (!target) {
        Debug::LogWarning("MethodTrigger on '{}': no target '{}' to call {} on", name(), TargetPath, Method);
        return false;
    }
    if (!target->SendMessage(Method, Argument)) {
        Debug::LogWarning("MethodTrigger on '{}': '{}' has no method {}", name(), target->name, Method);
        return false;
    }
    // Counted only after a successful send, so with Once set a call that failed, say because its
    // target had not spawned, can be tried again.
    ++mCalls;
    return true;
}
