#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/navigation/NavGeometry.h"
#include "support/TestEngine.h"

namespace {

// Stands in for the physics box collider: the geometry reader knows colliders only by their
// registered fields.
class NavTestBoxCollider : public Component {
public:
    Vector3 center;
    Vector3 size = Vector3::one();
    bool isTrigger = false;
};

GameObject* MakeCollider(const char* name, int layer, const Vector3& size, bool trigger = false) {
    GameObject* go = GameObject::Create(name);
    go->layer = layer;
    auto* c = go->AddComponent<NavTestBoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
    return go;
}

} // namespace

KL_REGISTER(NavTestBoxCollider, Reflected) {
    t.Field("center", &NavTestBoxCollider::center);
    t.Field("size", &NavTestBoxCollider::size);
    t.Field("isTrigger", &NavTestBoxCollider::isTrigger);
}

class NavGeometryTest : public EngineTest {};

TEST_F(NavGeometryTest, CollidersOnTheMapLayersBecomeOutwardFacingBoxes) {
    GameObject* floor = MakeCollider("Floor", 9, {4, 1, 2});
    floor->GetComponent<NavTestBoxCollider>()->center = {0, -0.5f, 0};
    floor->transform()->SetPosition({10, 0, 0});
    floor->transform()->SetEulerAngles({0, 90, 0});
    floor->transform()->SetLocalScale({-2, 1, 1}); // mirrored: winding must still face out
    // The next three must add nothing: a trigger, a collider on layer 0 and an inactive object.
    MakeCollider("Trigger", 9, {1, 1, 1}, true);
    MakeCollider("Decor", 0, {1, 1, 1});
    MakeCollider("Hidden", 9, {1, 1, 1})->SetActive(false);
    GameObject* crate = MakeCollider("Crate", 10, {1, 1, 1});
    crate->transform()->SetPosition({-5, 0.5f, 0});

    NavGeometry g = NavGeometry::Collect(Engine::Get().ActiveScene(), "NavTestBoxCollider");
    // Two boxes of 12 triangles each, the floor and the crate.
    ASSERT_EQ(g.triangleCount(), 24);
    float bmin[3], bmax[3];
    g.Bounds(bmin, bmax);
    EXPECT_NEAR(bmin[0], -5.5f, 1e-4f);
    EXPECT_NEAR(bmax[0], 11, 1e-4f); // 2 m deep along x once turned
    EXPECT_NEAR(bmin[2], -4, 1e-4f); // 8 m long along z
    EXPECT_NEAR(bmax[2], 4, 1e-4f);
    EXPECT_NEAR(bmin[1], -1, 1e-4f);
    EXPECT_NEAR(bmax[1], 1, 1e-4f);

    const Vector3 centers[2] = {{10, -0.5f, 0}, {-5, 0.5f, 0}};
    int upward = 0;
    // The floor was created first, so triangles 0 to 11 are its own and i / 12 selects the
    // matching centre.
    for (int i = 0; i < 24; ++i) {
        Vector3 v[3];
        for (int k = 0; k < 3; ++k) {
            // A triangle holds three vertex indices, and a vertex takes three consecutive floats.
            const float* p = &g.verts[g.tris[i * 3 + k] * 3];
            v[k] = {p[0], p[1], p[2]};
        }
        Vector3 n = Vector3::Cross(v[1] - v[0], v[2] - v[0]);
        Vector3 mid = (v[0] + v[1] + v[2]) / 3.0f;
        // The normal follows from the vertex order, so a positive product with the direction from
        // the box centre means the face points outwards. The mirrored floor fails this if its
        // winding is not reversed.
        EXPECT_GT(Vector3::Dot(n, mid - centers[i / 12]), 0) << "triangle " << i;
        EXPECT_EQ(g.walkable[i], i < 12 ? 1 : 0); // the crate blocks, never walked on
        // Normalised first, because the cross product's length grows with the triangle's area.
        // Each top face gives two triangles.
        upward += n.normalized().y > 0.99f;
    }
    EXPECT_EQ(upward, 4); // the two top faces
}
