#pragma once
// Reading and writing bodies' transforms through each body's pose cache (PhysObject): a world
// pose is worked out from the parent's, itself read only when it moved, by the same operations
// as the transform's getters (so the same bits), instead of walking up the hierarchy each time.
class Transform;
struct PhysObject;
struct Quaternion;
struct Vector3;
struct WorldPose;

class PoseCache {
public:
    // The body's transform's world pose, read only when the transform (or an ancestor) changed
    // since the last read.
    static const WorldPose& Current(PhysObject& o, const Transform& t);
    // Sets the transform's world pose as SetPositionAndRotation does and keeps the result.
    static void Write(PhysObject& o, Transform& t, const Vector3& position, const Quaternion& rotation);

private:
    static bool Parent(const PhysObject& o, const Transform& t, WorldPose& out);
    static void Read(PhysObject& o, const Transform& t);
    static void Keep(PhysObject& o, const Transform& t, const WorldPose* parent);
};
