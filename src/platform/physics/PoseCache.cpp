#include "platform/physics/internal/PoseCache.h"

#include <cmath>

#include "platform/physics/internal/PhysicsWorld.h"

// The pose of the transform's parent: the parent body's (read again only when it moved), else
// from the parent's getters. False for a root.
bool PoseCache::Parent(const PhysObject& o, const Transform& t, WorldPose& out) {
    const Transform* p = t.parent();
    if (!p) return false;
    PhysObject* pb = o.parentBody;
    if (pb && pb->transform.Get() == p) {
        out = Current(*pb, *p);
        return true;
    }
    p->World(out.position, out.rotation, out.scale);
    return true;
}

// The body's transform's world pose, read only when the transform (or an ancestor) changed
// since the last read.
const WorldPose& PoseCache::Current(PhysObject& o, const Transform& t) {
    if (!o.PoseCurrent(t)) Read(o, t);
    return o.pose;
}

// The transform's world pose by the same operations as its getters (so the same bits), each
// level of a rag-doll reading its parent's once instead of walking up the hierarchy.
void PoseCache::Read(PhysObject& o, const Transform& t) {
    WorldPose parent;
    Keep(o, t, Parent(o, t, parent) ? &parent : nullptr);
}

// The transform's world pose from its parent's (null for a root).
void PoseCache::Keep(PhysObject& o, const Transform& t, const WorldPose* parent) {
    if (parent) {
        o.pose.position =
            parent->position + parent->rotation * Vector3::Scale(parent->scale, t.localPosition());
        o.pose.rotation = (parent->rotation * t.localRotation()).normalized();
        o.pose.scale = Vector3::Scale(parent->scale, t.localScale());
    } else {
        o.pose = {t.localPosition(), t.localRotation(), t.localScale()};
    }
    o.poseCount = t.changeCount();
    o.poseRead = true;
}

// Sets the transform's world pose as SetPositionAndRotation does, from the parent's pose read
// once, and reads the result back for the children written after it.
void PoseCache::Write(PhysObject& o, Transform& t, const Vector3& position, const Quaternion& rotation) {
    WorldPose parent;
    if (!Parent(o, t, parent)) {
        t.SetLocalPositionAndRotation(position, rotation);
        Keep(o, t, nullptr);
        return;
    }
    Vector3 local = Quaternion::Inverse(parent.rotation) * (position - parent.position);
    auto safe = [](float v) { return std::fabs(v) < 1e-9f ? 1.0f : v; };
    const Vector3& s = parent.scale;
    t.SetLocalPositionAndRotation({local.x / safe(s.x), local.y / safe(s.y), local.z / safe(s.z)},
                                  Quaternion::Inverse(parent.rotation) * rotation);
    // Writing this transform leaves its parent's pose as it was.
    Keep(o, t, &parent);
}
