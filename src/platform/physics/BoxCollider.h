#pragma once
#include "platform/physics/Collider.h"
#include "platform/physics/Extent3.h"

// A box of `size` around `center`, both in the object's local frame (scaled by the transform).
class BoxCollider : public Collider {
public:
    Vector3 center() const { return mCenter; }
    void SetCenter(Vector3 c);
    Vector3 size() const { return mSize; }
    void SetSize(Vector3 s);
    float Volume() const override;

    // Data accessor: sizes in data must be positive.
    Extent3 sizeField() const { return {mSize}; }
    void SetSizeField(Extent3 s) { SetSize(s.value); }

protected:
    Vector3 ClosestLocal(const Vector3& local, const Vector3& scale) const override;
    Vector3 centerLocal() const override { return mCenter; }

private:
    Vector3 mCenter;
    Vector3 mSize = Vector3::one();
};
