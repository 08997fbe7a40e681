/*
 * Stretches a hook head and a line from a handle towards a target point. SetHookPos stores the
 * point, judges whether it counts as home and places the head; LateUpdate places it again from the
 * same judgement, so home changes only when a new point is set.
 */
#include "player/Hook.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/LineRenderer.h"

KL_REGISTER(Hook, MonoBehaviour) {
    t.Field("HookShow", &Hook::HookShow)
        .Field("Flyable", &Hook::Flyable)
        .Field("mHookHeadLength", &Hook::mHookHeadLength)
        .Min(0)
        .Field("mHandleTrans", &Hook::mHandleTrans)
        .Required()
        .Field("mTransHook", &Hook::mTransHook)
        .Required()
        .Field("mLine", &Hook::mLine);
}

void Hook::Awake() {
    mHookAC = GetComponentInChildren<Animator>(true);
    if (Transform* handle = mHandleTrans.Get()) mHookPos = handle->position();
}

Vector3 Hook::HeadPosition(const Vector3& pHandle, const Vector3& pTarget, float pHeadLength) {
    Vector3 to = pTarget - pHandle;
    float d = to.magnitude();
    // Guards the division below. With the target 5 away and a head length of 0.2 the head sits 4.8
    // along the line; a target 0.1 away clamps to 0, on the handle.
    if (d <= 1e-6f) return pHandle;
    return pHandle + to / d * std::max(0.0f, d - pHeadLength);
}

void Hook::SetHookPos(const Vector3& pPos) {
    mHookPos = pPos;
    Transform* handle = mHandleTrans.Get();
    Transform* head = mTransHook.Get();
    if (!handle || !head) return;
    // Squares are compared: 0.1 away gives 0.01, under 0.0225, so it is home; 0.2 away gives 0.04
    // and is out.
    mHome = (pPos - handle->position()).sqrMagnitude() < kHomeDistance * kHomeDistance;
    PlaceHead(handle, head);
}

void Hook::SetACTrigger(HookACTrigger pTrigger) {
    Animator* ac = mHookAC.Get();
    if (!ac) return;
    // Triggers still pending are cleared first, so an unused earlier one cannot fire after the new
    // one.
    for (const auto& entry : KlEnumTable(static_cast<HookACTrigger*>(nullptr)).entries) {
        if (ac->HasState(0, entry.first)) ac->ResetTrigger(entry.first);
    }
    ac->SetTrigger(EnumName(pTrigger));
}

// A line that is out points at a world point however the hands move; a line at home stays on
// the handle as the view turns.
void Hook::LateUpdate() {
    Transform* handle = mHandleTrans.Get();
    Transform* head = mTransHook.Get();
    if (!handle || !head) return;
    if (mHome) mHookPos = handle->position();
    PlaceHead(handle, head);
}

// The claw points along the line when it is out, and along the hand at home.
void Hook::PlaceHead(Transform* pHandle, Transform* pHead) {
    const Vector3 from = pHandle->position();
    const Vector3 to = mHookPos - from;
    pHead->SetPosition(HeadPosition(from, mHookPos, mHookHeadLength));
    // Within 0.01 of the handle the direction is too short to look along.
    pHead->SetRotation(to.sqrMagnitude() > 1e-4f ? Quaternion::LookRotation(to, pHandle->up())
                                                 : pHandle->rotation());
    // Comes after the move because the line's end is read back from the head's position.
    DrawLine();
}

void Hook::DrawLine() {
    LineRenderer* line = mLine.Get();
    Transform* handle = mHandleTrans.Get();
    Transform* head = mTransHook.Get();
    if (!line || !handle || !head) return;
    Vector3 a = handle->position();
    Vector3 b = head->position();
    line->SetEnabled((b - a).sqrMagnitude() > 1e-4f);
    line->SetPositions({a, b});
}
