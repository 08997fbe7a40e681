/*
 * Takes a prop from setup through grab and kick to its burst. AwakeInit gathers or adds the
 * components the other methods use; a grab makes the body kinematic, and a kick makes it dynamic
 * again, pushes it and starts the arming timer. The first contact after arming clears the flag and
 * runs Explode, which bursts the mesh and later turns the collider off. The two alpha methods fade
 * the held prop's material with tweens keyed to this object, so a new fade replaces the one in
 * progress.
 */
#include "objects/NormalKickable.h"

#include "audio/AudioManager.h"
#include "enemies/HittableAttr.h"
#include "flow/ConstInt.h"
#include "framework/TimerManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Reflect.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/demolition/MeshExploder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/EffectPool.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

KL_REGISTER(NormalKickable, KickableUnit) {
    NormalKickable::Describe(t);
}

namespace {
// After a first kick, contacts that begin within this time find the prop unarmed and do not burst
// it.
constexpr float kArmDelay = 0.05f;
constexpr float kColliderOffDelay = 0.5f;
constexpr float kFallDownImpulse = 0.1f;
constexpr float kFadeTime = 0.5f;
constexpr int kPropStrikes = 5;
} // namespace

void NormalKickable::Describe(TypeBuilder<NormalKickable>& t) {
    t.Field("Mass", &NormalKickable::Mass)
        .Field("mKickForce", &NormalKickable::mKickForce)
        .Min(0)
        .Field("mExploder", &NormalKickable::mExploder)
        .Field("mWaterFX", &NormalKickable::mWaterFX)
        .Check([](const NormalKickable& k, LoadContext& ctx) {
            // The context carries the field name only during the mass test; it is cleared before
            // the collider test, which concerns the whole object.
            ctx.field = "Mass";
            // Written as a negated comparison so that NaN is refused too; a test for Mass <= 0
            // would let it through.
            if (!(k.Mass > 0)) return ctx.Fail(fmt::format("mass {} must be above 0", k.Mass));
            ctx.field.clear();
            if (!k.GetComponent<Collider>())
                return ctx.Fail("a kickable prop needs a collider on its object");
            return true;
        });
}

NormalKickable::NormalKickable() {
    mKickForce = 30;
    // The base class therefore does not mark the prop as kicked, unless a sub-class turns this off
    // as Door does.
    mAlwaysKickable = true;
}

void NormalKickable::AwakeInit() {
    mTrans = transform();
    mBody = GetComponent<Rigidbody>();
    if (!mBody) mBody = gameObject()->AddComponent<Rigidbody>();
    mCollider = GetComponent<Collider>();

    HittableAttr* attr = GetComponent<HittableAttr>();
    if (!attr) attr = gameObject()->AddComponent<HittableAttr>();
    mHAttr = attr;
    attr->InitAttr(this, nullptr);
    attr->SetActiveCount(kPropStrikes);
    attr->Active();

    mBody->SetMass(Mass);
    mBody->SetIsKinematic(false);
    mBody->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    if (Collider* col = mCollider.Get()) col->SetMaterial(Resources::Load<PhysicMaterial>(PHYSIC_MAT));

    mMainDragTrans = transform();
    mRealGrabTrans = transform();
}

Rigidbody* NormalKickable::Body() const {
    return mBody.Get();
}

HittableAttr* NormalKickable::HAttr() const {
    return mHAttr.Get();
}

void NormalKickable::SetHittableCount(int pCount) {
    // Has an effect only once AwakeInit has stored the attribute, so a sub-class must call the
    // base AwakeInit before this.
    if (HittableAttr* attr = mHAttr.Get()) attr->SetActiveCount(pCount);
}

void NormalKickable::HandleGrab() {
    if (Rigidbody* body = mBody.Get()) body->SetIsKinematic(true);
}

void NormalKickable::KickBody(Transform* pKickerTrans) {
    if (!gameObject()->activeInHierarchy()) return; // burst and hidden: nothing left to kick
    KickableUnit::Kicked(pKickerTrans);
    Rigidbody* body = mBody.Get();
    if (!body) return;
    // Must come before the force: a grab leaves the body kinematic, and a kinematic body ignores
    // forces.
    body->SetIsKinematic(false);
    // An impulse changes velocity by its size over the mass: the defaults, 30 and 2, give 15 m/s.
    body->AddForce(KickDirection(pKickerTrans) * mKickForce, ForceMode::Impulse);
}

void NormalKickable::Kicked(Transform* pKickerTrans) {
    KickBody(pKickerTrans);
    Invoke(&NormalKickable::Arm, kArmDelay);
}

void NormalKickable::OnCollisionEnter(const Collision&) {
    if (!mIsActive) return;
    // Cleared before the burst, so later contacts do nothing until another kick arms the prop
    // again.
    mIsActive = false;
    Explode();
}

void NormalKickable::BurstMesh() {
    MeshExploder* exploder = mExploder.Get();
    if (!exploder) return;
    exploder->Explode();
    exploder->gameObject()->SetActive(false);
}

void NormalKickable::Explode() {
    // Without an exploder the timer is not started either, so the prop keeps its collider and can
    // go on being kicked.
    if (!mExploder) return;
    BurstMesh();
    // The timer holds a Ref and checks it when it fires, because the prop may be destroyed during
    // the half second.
    Ref<NormalKickable> self(this);
    TimerManager::Instance()->Schedule(
        [self] {
            if (NormalKickable* k = self.Get()) k->DisableCollider();
        },
        kColliderOffDelay, 1, false);
}

void NormalKickable::DisableCollider() {
    if (Collider* col = mCollider.Get()) col->SetEnabled(false);
}

void NormalKickable::FallDown(const Collision&) {
    Rigidbody* body = mBody.Get();
    // A kinematic body, such as a held prop or an unkicked door, is left alone.
    if (!body || body->isKinematic()) return;
    // The push follows the prop's own down axis, so a prop lying on its side is pushed sideways.
    // At mass 2 it adds 0.05 m/s.
    body->AddForce(-transform()->up() * kFallDownImpulse, ForceMode::Impulse);
}

void NormalKickable::OnTriggerEnter(Collider* pOther) {
    if (!pOther || pOther->gameObject()->layer != ConstInt::LAYER_WATER) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(SoundType::Fall_Water, 1);
    EffectPool::Spawn(mWaterFX, transform()->position(), Quaternion::identity());
}

void NormalKickable::OnTriggerExit(Collider*) {
    // Leaving a trigger volume of whatever layer makes the prop's collider solid.
    if (Collider* col = mCollider.Get()) col->SetIsTrigger(false);
}

namespace {
// Puts the material on the see-through shader, whatever shader the caller passed.
const Shader* UseTransShader(Material& mat) {
    const Shader* trans = Shader::Find(NormalKickable::TRANS_SHADER);
    // If the shader is not found, the material keeps the one it has.
    if (trans && mat.shader() != trans) mat.SetShader(trans);
    return trans;
}
} // namespace

void NormalKickable::TransMaterialAlphaSub(const std::shared_ptr<Material>& mat, const Shader*, float Alpha) {
    if (!mat) return;
    UseTransShader(*mat);
    // Ends a fade still in progress; otherwise two tweens would write _Alpha at once.
    Tween::Kill(this);
    // The lambdas hold the shared pointer, which keeps the material alive as long as the tween.
    // The fade starts from the current _Alpha, so one that interrupts another does not jump.
    Tween::To<float>(
        this, [mat] { return mat->GetFloat("_Alpha"); },
        [mat](const float& v) { mat->SetFloat("_Alpha", v); }, Alpha, kFadeTime);
}

void NormalKickable::TransMaterialAlphaAdd(const std::shared_ptr<Material>& mat, const Shader*) {
    if (!mat) return;
    UseTransShader(*mat);
    Tween::Kill(this);
    Tween::To<float>(
        this, [mat] { return mat->GetFloat("_Alpha"); },
        [mat](const float& v) { mat->SetFloat("_Alpha", v); }, 1.0f, kFadeTime);
}
