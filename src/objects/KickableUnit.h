#pragma once
#include <functional>
#include <memory>

#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class Collision;
class Material;
class Shader;
class Transform;

// Base of everything the player can grab and kick: props (NormalKickable, Bomb, Door) and
// characters (Role). The player controller drives every unit through this contract alone.
//
// Life cycle: Awake tags the object "Kickable", then calls AwakeInit, where the sub-class sets
// mMainDragTrans and mRealGrabTrans (both must be set before the first grab; a prop uses its own
// transform, a role its "Grab" child and a body part) and its mKickForce.
//
// Who calls what, and what each may assume:
// - GrabTo: the player, once per grab, when the grab line has reached GrabableTrans. `pPos` is
//   the world hold point, `pTime` the whole pull in game seconds (0.1 s wait, then the move).
//   True: the unit comes (HandleGrab ran, mMainDragTrans is tweened to pPos; pDelComplete is
//   raised once on arrival, never if the unit is destroyed on the way). False: the unit refused
//   (a role with a shield or hit points left) and nothing moved; the player pulls the line back.
// - Kicked: the player's pending kick with the camera as kicker, or a room's area kick with a
//   bomb's transform. The flight direction is the kicker's forward tilted up by 0.2 of its up;
//   the sub-class applies mKickForce. May be called on a unit that was never grabbed, and on a
//   unit already kicked (the area kick); the base only records HasBeenKicked.
// - HandleGrab: the base GrabTo, just before the pull; the sub-class makes the unit carryable
//   (kinematic, collider off...).
// - FallDown: the engine, on every end of a contact of the unit's colliders.
// - TransMaterialAlphaSub / Add: the player, when a holdable unit is hung on / taken off the hook,
//   with the first renderer material under GrabableTrans (may be null).
// - EnableKickable: rooms, to switch a door off until its room is next; only the tag changes.
// All calls come on the main thread; none may assume the unit is still active.
class KickableUnit : public MonoBehaviour {
public:
    static constexpr const char* KICKABLE_TAG = "Kickable";
    static constexpr const char* UNKICKABLE_TAG = "Untagged";

    void Awake() override;
    void OnCollisionExit(const Collision& pCollision) override;

    virtual void Kicked(Transform* pKickerTrans);
    virtual bool GrabTo(const Vector3& pPos, float pTime, std::function<void()> pDelComplete);
    virtual void TransMaterialAlphaSub(const std::shared_ptr<Material>& mat, const Shader* shader,
                                       float Alpha);
    virtual void TransMaterialAlphaAdd(const std::shared_ptr<Material>& mat, const Shader* shader);

    void EnableKickable(bool pEnable);
    Transform* GrabableTrans() const { return mRealGrabTrans.Get(); }
    Transform* MainDragTrans() const { return mMainDragTrans.Get(); }
    bool HasBeenKicked() const { return mHasBeenKicked; }
    float KickForce() const { return mKickForce; }
    // The flight direction of a kick by `pKickerTrans`: its forward tilted up by 0.2 of its up,
    // normalised.
    static Vector3 KickDirection(const Transform* pKickerTrans);

    bool IsHoldable = false;

protected:
    virtual void AwakeInit() {}
    virtual void HandleGrab() {}
    virtual void FallDown(const Collision&) {}

    bool mAlwaysKickable = false;
    float mKickForce = 40;
    Ref<Transform> mMainDragTrans;
    Ref<Transform> mRealGrabTrans;

private:
    bool mHasBeenKicked = false;
};
