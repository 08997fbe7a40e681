/*
 * Stores a local pose and works out world values on each call by walking up the parents that
 * GameObject holds, so their cost grows with depth. World setters convert into the parent's space
 * and store the local result. Pose changes end in MarkChanged, which runs down the subtree, while
 * Observe runs up the ancestors to let the next change be counted.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"

// One mark per subtree between observations: a fresh transform's subtree has already been
// marked since anyone looked at it.
void Transform::MarkChanged() {
    // Starting at count 0 and observed, two moves in a row give 1, not 2; a changeCount read
    // between them gives 2.
    if (mFresh) return;
    mFresh = true;
    mHasChanged = true;
    ++mChangeCount;
    for (const auto& child : gameObject()->Children())
        child->transform()->MarkChanged();
}

void Transform::Observe() const {
    // Ancestors are cleared too, or their next MarkChanged would return before reaching this
    // transform. The climb can stop at the first one that is not fresh, because nothing above it
    // can be fresh either.
    for (const Transform* t = this; t && t->mFresh; t = t->parent())
        t->mFresh = false;
}

uint32_t Transform::changeCount() const {
    // Observing on every read makes the next change raise the count past the value returned here.
    Observe();
    return mChangeCount;
}

void Transform::ClearHasChanged() {
    // Without this, a transform still fresh would skip the next MarkChanged and the flag would
    // stay false after a real change.
    Observe();
    mHasChanged = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    mLocalPosition = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    mLocalRotation = q.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    mLocalScale = s;
    MarkChanged();
}

Transform* Transform::parent() const {
    GameObject* p = gameObject()->Parent();
    return p ? p->transform() : nullptr;
}

// The world position, rotation and scale in one walk up the hierarchy, each level by the same
// operations as the getters below (so the same bits): TransformPoint at every level would walk
// the chain above it again.
void Transform::World(Vector3& position, Quaternion& rotation, Vector3& scale) const {
    const Transform* p = parent();
    if (!p) {
        position = mLocalPosition;
        rotation = mLocalRotation;
        scale = mLocalScale;
        return;
    }
    p->World(position, rotation, scale);
    // Position comes first because it needs the parent's rotation and scale, which the next two
    // lines overwrite. With an unrotated parent at x 10 and scale 2, a local x of 3 gives 16.
    position = position + rotation * Vector3::Scale(scale, mLocalPosition);
    rotation = (rotation * mLocalRotation).normalized();
    scale = Vector3::Scale(scale, mLocalScale);
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    if (!p) return mLocalPosition;
    Vector3 position, scale;
    Quaternion rotation;
    p->World(position, rotation, scale);
    return position + rotation * Vector3::Scale(scale, mLocalPosition);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * mLocalRotation).normalized() : mLocalRotation;
}

// Multiplies the scales axis by axis and ignores rotation, so the skew from a rotated child under
// an uneven scale is not represented.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), mLocalScale) : mLocalScale;
}

void Transform::SetPosition(const Vector3& p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quaternion& q) {
    const Transform* par = parent();
    // World rotation is parent * local, so the local one is the parent's inverse times q, in that
    // order.
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    mLocalPosition = p;
    mLocalRotation = q.normalized();
    MarkChanged();
}

// Both at once: the subtree is marked changed once, not twice.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    const Transform* par = parent();
    mLocalPosition = par ? par->InverseTransformPoint(p) : p;
    mLocalRotation = (par ? Quaternion::Inverse(par->rotation()) * q : q).normalized();
    MarkChanged();
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 position, scale;
    Quaternion rotation;
    World(position, rotation, scale);
    return position + rotation * Vector3::Scale(scale, p);
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    return rotation() * Vector3::Scale(lossyScale(), v);
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 position, s;
    Quaternion rotation;
    World(position, rotation, s);
    Vector3 local = Quaternion::Inverse(rotation) * (p - position);
    // An axis scaled to almost nothing is divided by 1 to keep the result finite. An offset of 6
    // gives 3 at scale 2, but stays 6 at scale 0.
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
    return {local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)};
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 dir = target - position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::Rotate(const Vector3& eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes; multiplying on the left, in the
    // other branch, turns about the world's axes.
    if (space == Space::Self) {
        SetLocalRotation(mLocalRotation * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(mLocalRotation * Quaternion::AngleAxis(degrees, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
    }
}

void Transform::Translate(const Vector3& delta, Space space) {
    // A Self delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    // The world pose must be read before Reparent, since afterwards the getters go through the new
    // parent.
    Vector3 pos = position();
    Quaternion rot = rotation();
    Vector3 scale = lossyScale();
    if (!gameObject()->Reparent(newParent ? newParent->gameObject() : nullptr)) return;
    if (!worldPositionStays) {
        // The local values are kept, but the world pose may differ under the new parent, so
        // readers still have to be told.
        MarkChanged();
        return;
    }
    SetPosition(pos);
    SetRotation(rot);
    Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
    // Divides out the new parent's world scale: a world scale of 6 under a parent of 2 becomes a
    // local 3.
    SetLocalScale({scale.x / safe(ps.x), scale.y / safe(ps.y), scale.z / safe(ps.z)});
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent())
        t = t->parent();
    return const_cast<Transform*>(t);
}

int Transform::childCount() const {
    return static_cast<int>(gameObject()->Children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject()->Children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return c[index]->transform();
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        // Takes the first child with the name and does not go back: if two children are called "a"
        // and only the second has a "b", "a/b" finds nothing.
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (const auto& child : cur->gameObject()->Children()) {
            if (child->name == part) {
                next = child->transform();
                break;
            }
        }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
    // false.
    for (const Transform* t = this; t; t = t->parent()) {
        if (t == ancestor) return true;
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    return gameObject()->SiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    gameObject()->SetSiblingIndex(index);
}
