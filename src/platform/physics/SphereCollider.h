#pragma once
#include "platform/physics/Collider.h"

// A sphere of `radius` around `center` (local frame; the largest scale axis scales the radius).
class SphereCollider : public Collider {
public:
    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 c);
    float radius() const { return mRadius; }
    void SetRadius(float r);
    float Volume() const override;
    float scaledRadius() const;

protected:
    Vector3 ClosestLocal(const Vector3& local, const Vector3& scale) const override;
    Vector3 centerLocal() const override { return mCenter; }

private:
    Vector3 mCenter;
    float mRadius = 0.5f;
};
