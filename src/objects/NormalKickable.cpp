#include "objects/NormalKickable.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/tween/Tween.h"

KL_REGISTER(NormalKickable, KickableUnit) {}

void NormalKickable::AwakeInit() {
    mTrans = transform();
    mBody = GetComponent<Rigidbody>();
    mKickForce = 30;
    mAlwaysKickable = true;
    mMainDragTrans = transform();
    mRealGrabTrans = transform();
}

void NormalKickable::HandleGrab() {
    if (Rigidbody* body = mBody.Get()) body->SetIsKinematic(true);
}

void NormalKickable::Kicked(Transform* pKickerTrans) {
    KickableUnit::Kicked(pKickerTrans);
    Rigidbody* body = mBody.Get();
    if (!body) return;
    body->SetIsKinematic(false);
    body->AddForce(KickDirection(pKickerTrans) * mKickForce, ForceMode::Impulse);
}

namespace {
void TweenAlpha(const std::shared_ptr<Material>& mat, float alpha) {
    if (!mat) return;
    mat->SetShaderName("ZELVOGAMES/ItemTransShader");
    Tween::To<float>([mat] { return mat->GetFloat("_Alpha"); },
                     [mat](const float& v) { mat->SetFloat("_Alpha", v); }, alpha, 0.5f);
}
} // namespace

void NormalKickable::TransMaterialAlphaSub(const std::shared_ptr<Material>& mat, const Shader*, float Alpha) {
    TweenAlpha(mat, Alpha);
}

void NormalKickable::TransMaterialAlphaAdd(const std::shared_ptr<Material>& mat, const Shader*) {
    TweenAlpha(mat, 1);
}
