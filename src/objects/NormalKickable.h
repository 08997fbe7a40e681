#pragma once
#include "objects/KickableUnit.h"
#include "platform/core/Ref.h"

class Rigidbody;

// A prop that can be grabbed and kicked any number of times.
class NormalKickable : public KickableUnit {
public:
    void Kicked(Transform* pKickerTrans) override;
    void TransMaterialAlphaSub(const std::shared_ptr<Material>& mat, const Shader* shader, float Alpha) override;
    void TransMaterialAlphaAdd(const std::shared_ptr<Material>& mat, const Shader* shader) override;
    virtual void Explode() {}

protected:
    void AwakeInit() override;
    void HandleGrab() override;

    Ref<Transform> mTrans;
    Ref<Rigidbody> mBody;
};
