#pragma once
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

enum class Space { World, Self };

// Position, rotation and scale of an object, local to its parent. World values are computed
// through the parent chain. The hierarchy itself (parent, ordered children) lives in GameObject.
class Transform : public Component {
public:
    Vector3 localPosition() const { return mLocalPosition; }
    Quaternion localRotation() const { return mLocalRotation; }
    Vector3 localScale() const { return mLocalScale; }
    Vector3 localEulerAngles() const { return mLocalRotation.eulerAngles(); }
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    // position(), rotation() and lossyScale() at once, in one walk up the hierarchy.
    void World(Vector3& position, Quaternion& rotation, Vector3& scale) const;
    void SetPosition(const Vector3& p);
    void SetRotation(const Quaternion& q);
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;

    void LookAt(const Vector3& target, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    void Rotate(const Vector3& eulers, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void Translate(const Vector3& delta, Space space = Space::Self);

    Transform* parent() const;
    // Keeps the world pose by default, as a reparent in the editor does.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    // A child by name, or by a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(childCount() - 1); }

    // Both local values at once: the subtree is marked changed once.
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    // Set by every change of this transform or an ancestor; cleared by whoever consumes it.
    bool hasChanged() const { return mHasChanged; }
    void ClearHasChanged();
    // Differs from any value read before a later change of this transform or an ancestor (it is
    // never cleared), so any number of readers can each tell whether the world pose may have
    // moved since they last looked. Equal values mean no change in between.
    uint32_t changeCount() const;

private:
    friend class GameObject;
    void MarkChanged();
    void Observe() const;

    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::one();
    uint32_t mChangeCount = 0;
    bool mHasChanged = true;
    // Set when this transform and its whole subtree have changed since any of them was last
    // observed (a changeCount read or a hasChanged clear): a further change of the subtree is
    // already told by the counts as they stand, so marking it again stops here. A fresh
    // transform's children are all fresh; observing one clears it and its fresh ancestors.
    mutable bool mFresh = true;
};
