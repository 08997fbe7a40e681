/*
 * Checks rendering code that needs no GL context: particle effects and their pool, camera
 * projection, post-process selection, primitive meshes, the sun's shadow box and materials. The
 * tests on an EngineTest fixture build objects or load prefabs, step the engine by whole frames
 * and then read component state, so what a frame does (bursting, ageing, parking, destroying)
 * shows up after the Frame or RunFrames call. The mesh and shadow tests are plain functions of
 * their input and use no fixture. The material tests read a resource folder of their own, so they
 * don't depend on the game's data.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/EffectPool.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderModule.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/render/UiDrawList.h"
#include "support/TestEngine.h"

namespace {

// Compares axis by axis, so eps bounds each component and not the distance: two points may lie up
// to about 1.7 eps apart and still pass.
void ExpectNear(const Vector3& a, const Vector3& b, float eps, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

} // namespace

// Headless runs with the game's own data.
class RenderHeadlessTest : public EngineTest {};

// A quad is queued by hand before the frames so that the interface list has something to lose; an
// empty list afterwards then proves the clearing even though nothing is drawn. The module still
// collects renderers, the main camera and the light, as game code may ask for them without a
// window.
TEST_F(RenderHeadlessTest, SandboxRunsWithoutGlAndTheComponentsStayInert) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Sandbox"));
    auto* module = RenderModule::Get();
    ASSERT_NE(module, nullptr);
    UiVertex quad[4];
    UiDrawList::Get().AddQuad(nullptr, quad);
    Engine::Get().RunFrames(5);

    EXPECT_FALSE(module->drawing());
    EXPECT_EQ(module->stats().drawCalls, 0);
    EXPECT_TRUE(UiDrawList::Get().batches().empty()) << "the interface list is cleared every frame";
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    // With no frame drawn the read reports failure through its result, so callers have to check it
    // before they use the size or the pixels.
    EXPECT_FALSE(module->ReadLastFrame(w, h, px));
    EXPECT_GE(module->renderers.items().size(), 20u);
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject()->name, "Main Camera");
    EXPECT_NE(module->mainLight(), nullptr);
    EXPECT_TRUE(TakeWarnings().empty());
}

// Each template is spawned, given one frame to emit its burst, then run for 90 more frames, which
// has to be longer than its longest particle life.
TEST_F(RenderHeadlessTest, EffectTemplatesBurstFallAndRemoveThemselves) {
    for (const char* path : {"Prefabs/FX/KickBurst", "Prefabs/FX/BlooddeadEnemy", "Prefabs/FX/Explosion",
                             "Prefabs/FX/WaterSplash"}) {
        auto prefab = Resources::Load<Prefab>(path);
        ASSERT_TRUE(prefab) << path;
        GameObject* go = Object::Instantiate(prefab, Vector3{0, 2, 0}, Quaternion::identity());
        auto* fx = go->GetComponent<ParticleEffect>();
        ASSERT_NE(fx, nullptr) << path;
        // The Ref has to be taken while the object lives: it turns false once the object is
        // destroyed, whereas go and fx are raw pointers and must not be used after the long run
        // below.
        Ref<GameObject> ref(go);
        Engine::Get().Frame();
        ASSERT_EQ(static_cast<int>(fx->particles().size()), fx->burstCount) << path;
        // One frame of motion has already been applied, so the positions are compared within half
        // a metre of the spawn point and not exactly.
        for (const auto& p : fx->particles())
            ExpectNear(p.position, {0, 2, 0}, 0.5f, path);
        Engine::Get().RunFrames(90);
        EXPECT_FALSE(ref) << path << " is destroyed once its last particle died";
    }
}

// A pooled effect that has finished is parked, and the next spawn of its template takes it back
// and bursts it afresh from the new pose and parent; a level unload forgets what it held.
TEST_F(RenderHeadlessTest, PooledEffectsAreParkedAndReusedForTheNextBurst) {
    // Follows two pooled objects through their states: first is played, parked, reused under a
    // parent, parked again and reused without one, while second is made because first is busy at
    // that moment.
    auto prefab = Resources::Load<Prefab>("Prefabs/FX/KickBurst");
    ASSERT_TRUE(prefab);
    GameObject* holder = GameObject::Create("Holder");
    holder->transform()->SetPosition({5, 0, 0});
    GameObject* first = EffectPool::Spawn(prefab, {0, 2, 0}, Quaternion::identity());
    ASSERT_NE(first, nullptr);
    Ref<GameObject> kept(first);
    auto* fx = first->GetComponent<ParticleEffect>();
    Engine::Get().Frame();
    EXPECT_EQ(static_cast<int>(fx->particles().size()), fx->burstCount);
    // Sixty frames outlast this template's burst. The object is then inactive but alive, so the
    // raw pointers first and fx stay usable, unlike those of an effect made with Instantiate.
    Engine::Get().RunFrames(60);
    ASSERT_TRUE(kept) << "a pooled effect is parked, not destroyed";
    EXPECT_FALSE(first->activeSelf());

    // The same template with a parked object at hand: the pool must return that object, now under
    // the holder and at the new place.
    GameObject* again = EffectPool::Spawn(prefab, {5, 1, 0}, Quaternion::identity(), holder->transform());
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->transform()->parent(), holder->transform());
    // No frame has run since first was taken back, so it counts as busy although it has not burst
    // yet; the pool has to make a second object.
    GameObject* second = EffectPool::Spawn(prefab, {0, 0, 0}, Quaternion::identity());
    EXPECT_NE(second, first) << "a playing effect is not taken";
    Engine::Get().Frame();
    // Exactly one burst's worth of particles shows that nothing of the earlier burst was carried
    // over; fx still points at the same component because the object was reused.
    ASSERT_EQ(static_cast<int>(fx->particles().size()), fx->burstCount);
    for (const auto& p : fx->particles())
        ExpectNear(p.position, {5, 1, 0}, 0.5f, "reused burst");
    // Both objects are playing here, so the size counts those in use as well as the parked ones.
    EXPECT_EQ(EffectPool::Get()->size(), 2u);

    // Parked, it no longer hangs under the holder, so it outlives it and serves the next burst.
    Engine::Get().RunFrames(60);
    EXPECT_EQ(first->transform()->parent(), nullptr);
    // Had the parked effect stayed a child of the holder, it would be destroyed with it and the
    // pool would hold a dead object. The frame lets the destruction take effect before the Ref is
    // checked.
    Object::Destroy(holder);
    Engine::Get().Frame();
    ASSERT_TRUE(kept);
    EXPECT_EQ(EffectPool::Spawn(prefab, {0, 1, 0}, Quaternion::identity()), first);
    EXPECT_EQ(EffectPool::Get()->size(), 2u);

    // Loading a scene removes the objects of the old one, so the pool has to drop its entries or a
    // later Spawn would hand out a destroyed object.
    EXPECT_TRUE(Engine::Get().LoadSceneNow("Sandbox"));
    EXPECT_EQ(EffectPool::Get()->size(), 0u);
}

// With the spread and both variations at zero the particles fly alike, so the first one speaks for
// all. The lifetime of 5 s keeps it alive through the 30 frames.
TEST_F(RenderHeadlessTest, GravityPullsParticlesDown) {
    GameObject* go = GameObject::Create("Sparks");
    auto* fx = go->AddComponent<ParticleEffect>();
    fx->spreadAngle = 0; // straight along forward (z)
    fx->lifetime = 5;
    fx->lifetimeVariation = 0;
    fx->speedVariation = 0;
    fx->speed = 2;
    fx->gravity = 10;
    Engine::Get().Frame();
    Engine::Get().RunFrames(29);
    ASSERT_FALSE(fx->particles().empty());
    const auto& p = fx->particles()[0];
    // About one second of flight: 2 m forward, half of g t^2 down.
    EXPECT_NEAR(p.position.z, 2.0f * p.age, 0.1f);
    // Half of 10 times one second squared is 5 m. The range from 4 to 5.5 m leaves room for
    // stepping frame by frame, which falls a little short of or beyond the exact curve depending
    // on whether speed or position is advanced first.
    EXPECT_LT(p.position.y, -4.0f);
    EXPECT_GT(p.position.y, -5.5f);
}

// The layer sits on the camera and the volume on an object of its own; a profile comes back when
// both are enabled, and null otherwise. All four combinations are tried.
TEST_F(RenderHeadlessTest, PostProcessingAppliesOnlyWhenLayerAndVolumeAreOn) {
    GameObject* camGo = GameObject::Create("Cam");
    auto* cam = camGo->AddComponent<Camera>();
    auto* layer = camGo->AddComponent<PostProcessLayer>();
    auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    // A recognisable value, so that the check below can tell that the returned profile is this
    // volume's and not a default one.
    volume->profile.lensDistortion.intensity = 30;
    struct Case {
        bool layerOn, volumeOn, expected;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false},
                   Case{false, false, false}}) {
        // Both switches are set in each round, so no case depends on what the one before it left
        // behind.
        layer->SetEnabled(c.layerOn);
        volume->SetEnabled(c.volumeOn);
        float weight = 0;
        const PostProcessProfile* p = RenderModule::Get()->ActivePostProcess(cam, weight);
        EXPECT_EQ(p != nullptr, c.expected) << "layer " << c.layerOn << ", volume " << c.volumeOn;
        if (p) {
            EXPECT_EQ(p->lensDistortion.intensity, 30);
        }
    }
}

TEST_F(RenderHeadlessTest, ScreenCentreRayIsTheCameraForwardAndPointsRoundTrip) {
    // There is no window to give a size, so the test sets one; the centre pixel (270, 480) below
    // is half of it.
    Screen::width = 540;
    Screen::height = 960;
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetPosition({1, 0, -3});
    body->transform()->SetEulerAngles({0, 70, 0});
    // The camera hangs under a body that is moved and turned by 70 degrees, so a projection using
    // the local pose instead of the world pose would fail even at a local rotation of zero.
    GameObject* camGo = GameObject::Create("Cam", body->transform());
    camGo->transform()->SetLocalPosition({0, 1.6f, 0});
    auto* cam = camGo->AddComponent<Camera>();
    const Vector3 centre{270, 480, 0};
    for (Vector3 pitchYaw : {Vector3{0, 0, 0}, Vector3{25, 0, 0}, Vector3{-40, 30, 10}}) {
        camGo->transform()->SetLocalEulerAngles(pitchYaw);
        const std::string what =
            "camera local euler " + std::to_string(pitchYaw.x) + "," + std::to_string(pitchYaw.y);
        Ray ray = cam->ScreenPointToRay(centre);
        ExpectNear(ray.direction, camGo->transform()->forward(), 1e-4f, what);
        Vector3 ahead = camGo->transform()->position() + camGo->transform()->forward() * 5.0f;
        // The z of a screen point is the depth along the camera's forward axis in metres, hence 5
        // for a point 5 m straight ahead.
        ExpectNear(cam->WorldToScreenPoint(ahead), {270, 480, 5}, 1e-2f, what);
        // A corner pixel: its ray's points land back on that pixel.
        Ray corner = cam->ScreenPointToRay({10, 900, 0});
        // The point is 12 m along a slanting ray, so its depth is less than 12; that is why z is
        // merely required to be in front of the camera.
        Vector3 back = cam->WorldToScreenPoint(corner.GetPoint(12));
        EXPECT_NEAR(back.x, 10, 0.05f) << what;
        EXPECT_NEAR(back.y, 900, 0.05f) << what;
        EXPECT_GT(back.z, 0) << what;
    }
    // The top of the screen looks up, the right side right.
    camGo->transform()->SetLocalEulerAngles({0, 0, 0});
    // Row 950 of 960 is about 98 % of the way from the centre to the top edge. The limit for the
    // right side is lower because the portrait screen has a narrower view across than up.
    EXPECT_GT(Vector3::Dot(cam->ScreenPointToRay({270, 950, 0}).direction, camGo->transform()->up()), 0.3f);
    EXPECT_GT(Vector3::Dot(cam->ScreenPointToRay({530, 480, 0}).direction, camGo->transform()->right()),
              0.2f);
}

// The untagged camera is created first, so the tag has to win over creation order. The cameras are
// then ruled out one by one, once by disabling the component and once by deactivating its object,
// until none is left and the answer is null.
TEST_F(RenderHeadlessTest, MainCameraPrefersTheTaggedEnabledOne) {
    auto* first = GameObject::Create("First")->AddComponent<Camera>();
    GameObject* taggedGo = GameObject::Create("Tagged");
    taggedGo->tag = "MainCamera";
    auto* tagged = taggedGo->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

// Measures each built-in mesh from its vertices and checks its winding against its normals, since
// a triangle wound the wrong way would vanish under back-face culling.
TEST(RenderMeshTest, PrimitivesFaceOutwardsAndHaveTheirSize) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    for (Case c : {Case{"Cube", {1, 1, 1}}, Case{"Sphere", {1, 1, 1}}, Case{"Capsule", {1, 2, 1}},
                   Case{"Cylinder", {1, 2, 1}}, Case{"Plane", {10, 0, 10}}, Case{"Quad", {1, 1, 0}}}) {
        auto mesh = Mesh::Primitive(c.name);
        ASSERT_TRUE(mesh) << c.name;
        ASSERT_GT(mesh->triangleCount(), 0) << c.name;
        // The bounds start inside out, far beyond any mesh size, so that the first vertex replaces
        // both.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const auto& v : mesh->vertices) {
            lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
            hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        }
        ExpectNear(hi - lo, c.size, 1e-3f, c.name);
        int inward = 0, degenerate = 0;
        for (size_t i = 0; i < mesh->indices.size(); i += 3) {
            const auto& a = mesh->vertices[mesh->indices[i]];
            const auto& b = mesh->vertices[mesh->indices[i + 1]];
            const auto& d = mesh->vertices[mesh->indices[i + 2]];
            // The cross product points out of the side from which the triangle is meant to be
            // seen, and its length is twice the triangle's area. It must agree with the summed
            // vertex normals.
            Vector3 face = Vector3::Cross(b.position - a.position, d.position - a.position);
            if (face.magnitude() < 1e-9f) ++degenerate;
            // A triangle of zero area gives a dot product of 0 and so is counted here as well as
            // in degenerate.
            if (Vector3::Dot(face, a.normal + b.normal + d.normal) <= 0) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
        EXPECT_EQ(degenerate, 0) << c.name;
    }
    // An unknown name yields null and no substitute mesh, so callers have to check the result.
    EXPECT_FALSE(Mesh::Primitive("Teapot"));
    auto quad = Mesh::Primitive("Quad");
    EXPECT_EQ(quad->vertices[0].normal, Vector3::back());
}

// The sun's shadow box holds everything the camera sees within the shadow distance (and the
// casters between it and the light), keeps its size while the camera turns, and moves only in
// whole texels so shadow edges do not crawl.
TEST(RenderShadowTest, ShadowBoxHoldsTheViewAndMovesInWholeTexels) {
    constexpr int kSize = 1024;
    constexpr float kDistance = 20;
    struct Case {
        ShadowFrustum::CameraView camera;
        Vector3 sunEuler;
    };
    // The cases cover a common view, a sun almost straight overhead, where picking an up axis for
    // the light is delicate, and a camera whose far plane at 12 m lies nearer than the shadow
    // distance of 20 m.
    const Case cases[] = {
        {{{0, 1.6f, -4}, Quaternion::Euler(10, 0, 0), 60, 540.0f / 960.0f, 0.1f, 1000}, {50, -30, 0}},
        {{{3, 5, 2}, Quaternion::Euler(40, 120, 0), 75, 1.8f, 0.3f, 1000}, {89, 0, 0}},
        {{{-7, 1, 9}, Quaternion::Euler(-20, 250, 5), 40, 0.5f, 0.05f, 12}, {20, 170, 0}},
    };
    for (const Case& c : cases) {
        const Quaternion sun = Quaternion::Euler(c.sunEuler);
        const ShadowFrustum s = ShadowFrustum::Fit(c.camera, sun, kDistance, kSize);
        auto inside = [&](const Vector3& world, const char* what) {
            // In clip space the box spans -1 to 1 on all three axes; the extra 0.0001 allows for
            // rounding at corners that lie right on the border.
            Vector3 p = s.viewProjection.MultiplyPoint(world);
            EXPECT_TRUE(std::fabs(p.x) <= 1.0001f && std::fabs(p.y) <= 1.0001f && std::fabs(p.z) <= 1.0001f)
                << what << " at (" << p.x << ", " << p.y << ", " << p.z << ")";
        };
        // The corners of the view slice up to the shadow distance (or the far plane).
        const float far = std::min(kDistance, c.camera.farClip);
        // Half the view's height at a depth of 1. For 60 degrees it is 0.577, so at 20 m the slice
        // reaches 11.5 m up and, with an aspect of 0.5625, 6.5 m sideways.
        const float t = std::tan(c.camera.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        for (float z : {c.camera.nearClip, far}) {
            for (float sx : {-1.0f, 1.0f}) {
                for (float sy : {-1.0f, 1.0f}) {
                    Vector3 local{sx * t * c.camera.aspect * z, sy * t * z, z};
                    inside(c.camera.position + c.camera.rotation * local, "view corner");
                }
            }
        }
        // Steps back from the centre against the sun's direction, past the radius and almost the
        // whole caster reach; the factor 0.99 keeps the point just within the box.
        inside(s.centre - sun * Vector3::forward() * (s.radius + ShadowFrustum::kCasterReach * 0.99f),
               "a caster towards the light");
        EXPECT_NEAR(s.texelSize, 2 * s.radius / kSize, 1e-6f);

        // Turning keeps the size; small moves shift a fixed point by whole texels.
        ShadowFrustum::CameraView turned = c.camera;
        turned.rotation = c.camera.rotation * Quaternion::Euler(0, 37, 0);
        // Exact equality is intended: if the radius changed with the rotation even slightly, the
        // texel size would change too and shadow edges would shimmer while turning.
        EXPECT_EQ(ShadowFrustum::Fit(turned, sun, kDistance, kSize).radius, s.radius);
        const Vector3 fixed = s.centre + Vector3{0.3f, 0.2f, -0.1f};
        // Clip space is 2 units wide and covers 1024 texels, so multiplying by 512 turns a clip
        // position into texels.
        auto texel = [&](const ShadowFrustum& f) {
            Vector3 p = f.viewProjection.MultiplyPoint(fixed);
            return Vector3{p.x * kSize * 0.5f, p.y * kSize * 0.5f, 0};
        };
        const Vector3 before = texel(s);
        // The steps range from small to large against a texel: with a radius of 13 m one is 26 /
        // 1024 = 0.025 m, so 0.013 m is about half a texel and 0.31 m about twelve. Without
        // snapping, the fixed point would shift by fractions.
        for (float step : {0.013f, 0.07f, 0.31f}) {
            ShadowFrustum::CameraView moved = c.camera;
            moved.position = c.camera.position + Vector3{step, -step * 0.5f, step * 0.7f};
            Vector3 shift = texel(ShadowFrustum::Fit(moved, sun, kDistance, kSize)) - before;
            EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "step " << step;
            EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << "step " << step;
        }
    }
}

// Materials from a small fixture folder.
class RenderMaterialTest : public EngineTest {
protected:
    // Set in the constructor because gtest runs it before SetUp, so the folder is in place by the
    // time the engine can be started.
    RenderMaterialTest() { mResourceDir = FixtureDir() + "/render"; }
};

// Two renderers share one material. Changing the copy that material() makes for one must leave the
// shared asset, and so the other renderer, as they were.
TEST_F(RenderMaterialTest, OwnMaterialIsACopyAndTheSharedOneStaysUnchanged) {
    auto red = Resources::Load<Material>("Materials/Red");
    ASSERT_TRUE(red);
    auto make = [&](const char* name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* r = go->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(red);
        return r;
    };
    MeshRenderer* dead = make("Dead");
    MeshRenderer* alive = make("Alive");

    auto own = dead->material();
    own->color = Color::grey();
    own->SetFloat("_Glow", 2);
    EXPECT_EQ(dead->material(), own) << "one copy, made once";
    EXPECT_EQ(dead->drawMaterial(), own.get());
    EXPECT_EQ(dead->sharedMaterial(), red);
    EXPECT_EQ(red->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(red->HasProperty("_Glow"));
    EXPECT_EQ(alive->drawMaterial(), red.get());
    EXPECT_EQ(own->shader(), red->shader());

    // Assigning the very same shared material still discards the copy. The test's own pointer
    // keeps the old copy alive, so the comparison is with a valid object.
    dead->SetSharedMaterial(red);
    EXPECT_EQ(dead->drawMaterial(), red.get()) << "a new shared material drops the copy";
}

// Two materials run into the missing shader but one warning is expected, so a scene with many such
// materials doesn't flood the log.
TEST_F(RenderMaterialTest, UnknownShaderFallsBackToStandardWithOneWarning) {
    auto a = Resources::Load<Material>("Materials/UnknownA");
    auto b = Resources::Load<Material>("Materials/UnknownB");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->shader(), Shader::Standard());
    EXPECT_EQ(b->shader(), Shader::Standard());
    EXPECT_EQ(b->color, Color(0, 0, 1, 1)) << "the rest of the material still loads";
    auto warnings = TakeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Legacy/NoSuchShader"), std::string::npos);
}

TEST_F(RenderMaterialTest, TransparentShaderBlendsWithItsAlpha) {
    auto held = Resources::Load<Material>("Materials/Held");
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->shader()->transparent);
    // The drawn alpha comes from the "_Alpha" property for this shader, as the plain material
    // below shows: its colour keeps alpha 1 while the drawn one becomes 0.15.
    EXPECT_FLOAT_EQ(held->drawColor().a, 0.4f);
    // Switching a plain material to the item shader: "_Alpha" starts at the shader default.
    Material m;
    m.color = {0.2f, 0.4f, 0.6f, 1};
    EXPECT_FALSE(m.HasProperty("_Alpha"));
    m.SetShader(Shader::Find("ZELVOGAMES/ItemTransShader"));
    EXPECT_FLOAT_EQ(m.GetFloat("_Alpha"), 1.0f);
    m.SetFloat("_Alpha", 0.15f);
    EXPECT_FLOAT_EQ(m.drawColor().a, 0.15f);
    EXPECT_EQ(Shader::Find("Unlit")->lighting, Shader::Lighting::Unlit);
    // Find reports an unknown name as null; falling back to Standard is left to the loading of
    // materials.
    EXPECT_EQ(Shader::Find("Nope"), nullptr);
}
