#pragma once
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"
#include "player/HookACTrigger.h"

class Animator;
class LineRenderer;

// The grab line on the hands model: a handle at the hand, a hook head placed along the line
// from the handle towards the target point HookPos, a claw animator and the drawn line from
// handle to head. The player writes HookPos (tweened while the line flies); the line is redrawn
// every frame after the updates, so it follows the handle as the hands move.
class Hook : public MonoBehaviour {
public:
    void Awake() override;
    void LateUpdate() override;

    Vector3 HookPos() const { return mHookPos; }
    // Stores the target point and places the head at once.
    void SetHookPos(const Vector3& pPos);
    void SetACTrigger(HookACTrigger pTrigger);
    // Where the head sits for a target point: never behind the handle, never past the target.
    static Vector3 HeadPosition(const Vector3& pHandle, const Vector3& pTarget, float pHeadLength);

    bool HookShow = true;
    bool Flyable = false;
    float mHookHeadLength = 0.2f;
    Ref<Transform> mHandleTrans;
    Ref<Transform> mTransHook;
    Ref<Animator> mHookAC;
    Ref<LineRenderer> mLine;

private:
    void PlaceHead(Transform* pHandle, Transform* pHead);
    void DrawLine();
    // A target this near the handle counts as the line at home.
    static constexpr float kHomeDistance = 0.15f;
    Vector3 mHookPos;
    bool mHome = true;
};
