/*
 * Pairs the enable and disable hooks, and passes delayed calls and routines on to the Engine with
 * this behaviour as their owner.
 */
#include "platform/core/MonoBehaviour.h"

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void MonoBehaviour::SetEnabled(bool enabled) {
    if (mEnabled == enabled) return;
    mEnabled = enabled;
    // Before waking or while inactive only the flag changes here; no hook runs.
    if (!mAwoken || !gameObject() || !gameObject()->scene() || !gameObject()->activeInHierarchy()) return;
    if (enabled && !mEnabledCalled) {
        // Set before the hook, so a SetEnabled(false) from inside OnEnable still runs OnDisable.
        mEnabledCalled = true;
        OnEnable();
    } else if (!enabled && mEnabledCalled) {
        mEnabledCalled = false;
        OnDisable();
    }
}

bool MonoBehaviour::isActiveAndEnabled() const {
    return mEnabled && gameObject() && gameObject()->activeInHierarchy();
}

void MonoBehaviour::ScheduleInvoke(const InvokeKey& key, InvokeCall call, float seconds) {
    Engine::Get().ScheduleInvoke(this, key, call, seconds);
}

void MonoBehaviour::UnscheduleInvoke(const InvokeKey& key) {
    Engine::Get().CancelInvoke(this, &key);
}

bool MonoBehaviour::HasInvoke(const InvokeKey& key) const {
    return Engine::Get().HasInvoke(this, key);
}

void MonoBehaviour::CancelInvoke() {
    Engine::Get().CancelInvoke(this, nullptr);
}

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Debug::LogWarning("Routine not started: '{}' is inactive", gameObject() ? gameObject()->name : "");
        return 0;
    }
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(RoutineHandle handle) {
    // Zero is what StartCoroutine returns when it starts nothing, and what StopAllCoroutines
    // passes to mean all; without this test, stopping a routine that never started would end the
    // others.
    if (handle) Engine::Get().StopRoutines(this, handle);
}

void MonoBehaviour::StopAllCoroutines() {
    Engine::Get().StopRoutines(this, 0);
}
