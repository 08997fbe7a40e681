#pragma once
#include <memory>

#include "objects/KickableUnit.h"

class Collider;
class HittableAttr;
class MeshExploder;
class Prefab;
class Rigidbody;
template <class T> class TypeBuilder;

// A prop the player can grab and kick (crate, barrel, chair, pot). Resting it is dynamic and
// can knock over roles it flies into (its HittableAttr, five strikes); grabbed it turns
// kinematic and is tweened to the hands; kicked it flies along the kicker's view and, 0.05 s
// later, is armed: its next contact bursts it through mExploder (when set). Falling into water
// splashes. Bomb and Door refine it.
//
// Data: "Mass" (> 0, applied to the rigid body at creation), "mKickForce" (>= 0), "IsHoldable",
// "mExploder" (may be empty), "mWaterFX" (may be empty). The object needs a collider.
class NormalKickable : public KickableUnit {
public:
    NormalKickable();

    void OnCollisionEnter(const Collision& pCollision) override;
    void OnTriggerEnter(Collider* pOther) override;
    void OnTriggerExit(Collider* pOther) override;

    void Kicked(Transform* pKickerTrans) override;
    void TransMaterialAlphaSub(const std::shared_ptr<Material>& mat, const Shader* shader,
                               float Alpha) override;
    void TransMaterialAlphaAdd(const std::shared_ptr<Material>& mat, const Shader* shader) override;
    virtual void Explode();

    Rigidbody* Body() const;
    HittableAttr* HAttr() const;
    bool IsArmed() const { return mIsActive; }

    // The mass the prop's rigid body takes at creation.
    float Mass = 2;

    static constexpr const char* TRANS_SHADER = "ZELVOGAMES/ItemTransShader";
    static constexpr const char* PHYSIC_MAT = "PhysicMaterials/NormalKickableMat";
    static void Describe(TypeBuilder<NormalKickable>& t);

protected:
    void AwakeInit() override;
    void HandleGrab() override;
    void FallDown(const Collision& pCollision) override;
    // The shared prop kick: mark, make dynamic, impulse along the kicker's tilted view.
    void KickBody(Transform* pKickerTrans);
    // Runs the mesh explosion (when set) and hides its object.
    void BurstMesh();
    void SetHittableCount(int pCount);

    Ref<MeshExploder> mExploder;
    Ref<Transform> mTrans;
    Ref<Rigidbody> mBody;
    Ref<Collider> mCollider;
    Ref<HittableAttr> mHAttr;
    std::shared_ptr<Prefab> mWaterFX;

private:
    void Arm() { mIsActive = true; }
    void DisableCollider();

    bool mIsActive = false;
};
