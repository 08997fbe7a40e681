/*
 * Turns the active boxes of a scene into one triangle list for the navigation mesh, and measures
 * its extent. Collect looks up the two layers and walks the object tree depth first; each
 * component on either layer is asked for a local box, and AddBox turns the box into eight
 * world-space corners and twelve triangles. Colliders are read through the type registry by field
 * name, so no collider class is needed here. The arrays only grow, so boxes can be added in any
 * order.
 */
#include "platform/navigation/NavGeometry.h"

#include <algorithm>
#include <cfloat>

#include "platform/core/FieldCodec.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeRegistry.h"
#include "platform/navigation/NavMeshSourceBox.h"

namespace {

// Corner i of a unit box: bit 0 is x, bit 1 is y, bit 2 is z.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1},
                              {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};

// Reads the field by having its writer produce JSON and decoding that as a vector; a missing field
// or one without a writer gives false.
bool ReadVector(const Component& c, const TypeInfo& type, const char* name, Vector3& out) {
    const FieldInfo* f = type.FindField(name);
    if (!f || !f->write) return false;
    LoadContext ctx;
    Json j;
    f->write(c, j);
    return FieldCodec<Vector3>::Read(j, out, ctx);
}

// A field that switches a component off for navigation ("enabled" false, "isTrigger" true).
bool FlagIs(const Component& c, const TypeInfo& type, const char* name, bool value) {
    // A missing field matches neither value, so a collider type without "enabled" counts as
    // enabled.
    const FieldInfo* f = type.FindField(name);
    if (!f || !f->write) return false;
    Json j;
    f->write(c, j);
    return j.is_boolean() && j.get<bool>() == value;
}

// The local box of a component that feeds the mesh, if it is one.
bool SourceBox(const Component& c, const char* colliderType, Vector3& center, Vector3& size) {
    if (const auto* box = dynamic_cast<const NavMeshSourceBox*>(&c)) {
        // A switched-off source box ends the search here and is never tried as a collider.
        if (!box->isActiveAndEnabled()) return false;
        center = box->center;
        size = box->size;
        return true;
    }
    const TypeInfo* type = TypeRegistry::Get().TypeOf(c);
    if (!type || !type->IsA(colliderType)) return false;
    if (FlagIs(c, *type, "enabled", false) || FlagIs(c, *type, "isTrigger", true)) return false;
    return ReadVector(c, *type, "center", center) && ReadVector(c, *type, "size", size);
}

struct Filter {
    int walkLayer;
    int blockLayer;
    const char* colliderType;
};

void CollectFrom(const GameObject& go, const Filter& f, NavGeometry& out) {
    // An inactive object drops its whole subtree, whereas one on another layer is skipped alone
    // and its children are still visited.
    if (!go.activeSelf()) return;
    if (go.layer == f.walkLayer || go.layer == f.blockLayer) {
        const Transform* t = go.transform();
        for (const auto& c : go.Components()) {
            Vector3 center, size;
            if (!SourceBox(*c, f.colliderType, center, size)) continue;
            // If both roles name the same layer, the box counts as walkable.
            out.AddBox(center, size, t->position(), t->rotation(), t->lossyScale(), go.layer == f.walkLayer);
        }
    }
    for (const auto& child : go.Children())
        CollectFrom(*child, f, out);
}

} // namespace

NavGeometry NavGeometry::Collect(const Scene& scene, const char* colliderType) {
    NavGeometry out;
    Filter f{LayerMask::RoleLayer("navigation.walkable"), LayerMask::RoleLayer("navigation.blocking"),
             colliderType};
    for (const GameObject* root : scene.GetRootGameObjects())
        CollectFrom(*root, f, out);
    return out;
}

void NavGeometry::AddBox(const Vector3& center, const Vector3& size, const Vector3& position,
                         const Quaternion& rotation, const Vector3& scale, bool walk) {
    Vector3 corners[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the sides: with centre 0 and size (2, 4, 6), corner 5 (binary 101) is
        // (1, -2, 3).
        Vector3 local{center.x + size.x * ((i & 1) ? 0.5f : -0.5f),
                      center.y + size.y * ((i & 2) ? 0.5f : -0.5f),
                      center.z + size.z * ((i & 4) ? 0.5f : -0.5f)};
        corners[i] = position + rotation * Vector3::Scale(local, scale);
    }
    Vector3 boxCenter = position + rotation * Vector3::Scale(center, scale);
    // Taken before the corners are appended, so the second box's indices start at 8.
    int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& c : corners)
        verts.insert(verts.end(), {c.x, c.y, c.z});
    // Recast takes a face as walkable by the normal of its winding, so every face is wound to
    // face out of the box, whatever the scale's signs do to the corners.
    for (const auto& f : kFaces) {
        const Vector3& a = corners[f[0]];
        Vector3 n = Vector3::Cross(corners[f[1]] - a, corners[f[2]] - a);
        Vector3 faceCenter = (a + corners[f[2]]) * 0.5f;
        bool flip = Vector3::Dot(n, faceCenter - boxCenter) < 0;
        int q[4] = {f[0], f[1], f[2], f[3]};
        // Swapping the second and fourth corners reverses the winding but keeps the diagonal: 0,
        // 2, 6, 4 becomes 0, 4, 6, 2.
        if (flip) std::swap(q[1], q[3]);
        tris.insert(tris.end(),
                    {base + q[0], base + q[1], base + q[2], base + q[0], base + q[2], base + q[3]});
        // One flag for each of the face's two triangles, keeping this array in step with tris.
        walkable.insert(walkable.end(), {static_cast<unsigned char>(walk), static_cast<unsigned char>(walk)});
    }
}

void NavGeometry::Bounds(float* bmin, float* bmax) const {
    for (int k = 0; k < 3; ++k) {
        // Without vertices these inverted limits are what the caller gets, so check empty() first.
        bmin[k] = FLT_MAX;
        bmax[k] = -FLT_MAX;
    }
    for (size_t i = 0; i < verts.size(); i += 3) {
        for (int k = 0; k < 3; ++k) {
            bmin[k] = std::min(bmin[k], verts[i + k]);
            bmax[k] = std::max(bmax[k], verts[i + k]);
        }
    }
}
