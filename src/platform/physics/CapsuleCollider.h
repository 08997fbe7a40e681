#pragma once
#include "platform/physics/Collider.h"

// A capsule of total `height` (end caps included) and `radius` around `center`, its long axis
// along local X, Y or Z (`direction` 0, 1, 2).
class CapsuleCollider : public Collider {
public:
    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 c);
    float radius() const { return mRadius; }
    void SetRadius(float r);
    float height() const { return mHeight; }
    void SetHeight(float h);
    int direction() const { return mDirection; }
    void SetDirection(int d);
    float Volume() const override;
    // Radius and total height at the current scale.
    float scaledRadius() const;
    float scaledHeight() const;

protected:
    Vector3 ClosestLocal(const Vector3& local, const Vector3& scale) const override;
    Vector3 centerLocal() const override { return mCenter; }

private:
    Vector3 mCenter;
    float mRadius = 0.5f;
    float mHeight = 2.0f;
    int mDirection = 1;
};
