#pragma once
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class Scene;

// Triangle soup the navigation mesh is built from. Walkable triangles come from the walkable
// layer and blocking ones (room taken, never walked on) from the blocking layer, both named in
// the layer table's "navigation" roles.
class NavGeometry {
public:
    // Box sources of the active objects of `scene`: colliders of the registered type
    // `colliderType` (read by their "center" and "size" fields; skipped when "enabled" is false
    // or "isTrigger" true) and NavMeshSourceBox components.
    static NavGeometry Collect(const Scene& scene, const char* colliderType = "BoxCollider");

    // A box given in an object's local space, placed by its world pose and scale.
    void AddBox(const Vector3& center, const Vector3& size, const Vector3& position,
                const Quaternion& rotation, const Vector3& scale, bool walkable);

    bool empty() const { return tris.empty(); }
    int triangleCount() const { return static_cast<int>(tris.size() / 3); }
    void Bounds(float* bmin, float* bmax) const;

    std::vector<float> verts;            // x, y, z per vertex
    std::vector<int> tris;               // three vertex indices per triangle
    std::vector<unsigned char> walkable; // one per triangle
};
