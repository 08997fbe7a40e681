/*
 * Draws real frames in a window's GL context and judges them by reading back pixels and the
 * renderer's statistics. The fixture opens the window first and starts the engine on it, and takes
 * them down in the opposite order. A test builds a small scene, runs a frame and looks at pixels,
 * mostly by projecting a world point through the main camera. Interface quads are added through a
 * probe module that runs just before the renderer. Since a read shows the last frame, each change
 * needs another frame before it can be checked.
 */
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineModule.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "support/LeakChecks.h"
#include "support/TestEngine.h"

namespace {

// Channels run from 0 to 255; At returns -1 in all three when no frame could be read.
struct Pixel {
    int r, g, b;
    int sum() const { return r + g + b; }
};

// Adds interface quads between the interface module (which rebuilds the list) and the renderer.
class UiProbeModule : public EngineModule {
public:
    // Static because the engine creates the module itself and a test has no handle on the
    // instance. It is called once per frame while set.
    static inline std::function<void()> sDraw;
    void Render() override {
        if (sDraw) sDraw();
    }
};

// The initialiser registers the module before main runs, and so before a fixture calls
// Engine::Init. The value itself is of no interest.
[[maybe_unused]] const bool kUiProbe = [] {
    Engine::RegisterModule(RenderModule::kOrder - 10, [] { return std::make_unique<UiProbeModule>(); });
    return true;
}();

} // namespace

// Real frames through an offscreen GL context (Mesa's software renderer on CI); skipped where
// no context can be made.
class RenderWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // Mesa's driver is unloaded when the display closes while it still holds some of its own
        // allocations (per context, from its shader compiler); the leak checker would report
        // them as ours. Window tests run with it paused; our objects are checked headless.
        KL_LSAN_DISABLE();
        // Set before the window is tried, since TearDown also runs after a skip and must then
        // resume the leak checker.
        mLsanPaused = true;
        mWindow = Window::Open("Kickline test", 540, 960, error);
        // The skip leaves SetUp at once with mWindow null, which tells TearDown that there is no
        // engine to shut down.
        if (!mWindow) GTEST_SKIP() << "no GL context: " << error;
        // The process id keeps test processes running side by side out of each other's data
        // folder, which TearDown deletes.
        mDataDir =
            (std::filesystem::temp_directory_path() / ("kl-render-window-" + std::to_string(::getpid())))
                .string();
        Debug::SetStderr(false);
        EngineConfig c;
        c.headless = false;
        // The engine gets the size the window can really draw, which may differ from the one
        // requested on a scaled display. The fixed pixel positions in the tests count on 540 x
        // 960.
        c.width = mWindow->drawableWidth();
        c.height = mWindow->drawableHeight();
        c.dataDir = mDataDir;
        c.resourceDir = GameResourceDir();
        Engine::Get().Init(c);
        ASSERT_TRUE(RenderModule::Get()->drawing());
    }
    // The engine shuts down while the window and its GL context still exist, because releasing GL
    // objects needs the context. The leak checker resumes last, after the display driver is done.
    void TearDown() override {
        if (mWindow) {
            Engine::Get().Shutdown();
            mWindow.reset();
            Debug::SetStderr(true);
            std::filesystem::remove_all(mDataDir);
        }
        // The function set by a test captures that test's locals by reference, so it must not
        // outlive the test.
        UiProbeModule::sDraw = nullptr;
        if (mLsanPaused) KL_LSAN_ENABLE();
    }

    // Renders a frame and reads the pixel `x`, `y` from the bottom-left corner.
    Pixel At(int x, int y) {
        // No frame is run here: callers run one after their last change. The position must lie
        // within the frame, as it isn't checked.
        int w = 0, h = 0;
        if (!RenderModule::Get()->ReadLastFrame(w, h, mFrame)) return {-1, -1, -1};
        // Rows are stored from the top with four bytes per pixel, so y is flipped. In a 540 x 960
        // frame, (270, 480) is in row 479 and starts at byte (479 * 540 + 270) * 4 = 1035720.
        size_t i = (static_cast<size_t>(h - 1 - y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        return {mFrame[i], mFrame[i + 1], mFrame[i + 2]};
    }

    // An unlit cube straight ahead of a camera at the origin, on a black background.
    MeshRenderer* SimpleScene(const char* materialPath) {
        // The cube is 1 m wide and centred 3 m ahead, so its near face lies at z = 2.5. There is
        // no light, and the look depends on the material given; tests that need exact colours
        // switch it to the unlit shader.
        GameObject* camGo = GameObject::Create("Cam");
        camGo->AddComponent<Camera>()->backgroundColor = Color::black();
        GameObject* cube = GameObject::Create("Cube");
        cube->transform()->SetPosition({0, 0, 3});
        cube->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* r = cube->AddComponent<MeshRenderer>();
        r->SetSharedMaterial(Resources::Load<Material>(materialPath));
        return r;
    }

    // The pixel showing a world point of the main camera's view.
    Pixel AtWorld(const Vector3& p) {
        // The conversion to int drops the fraction, giving the pixel that contains the point.
        // Anything nearer to the camera on the same line hides the point, so tests choose points
        // in plain view.
        Vector3 s = Camera::main()->WorldToScreenPoint(p);
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // A grey floor with a 1 m box standing on it, seen from above at 45 degrees, and the sun
    // falling at 50 degrees towards +x, so the box's shadow lies on the floor beside it.
    Light* ShadowScene() {
        GameObject* camGo = GameObject::Create("Cam");
        camGo->AddComponent<Camera>()->backgroundColor = Color::black();
        // Six metres up and six back with a pitch of 45 degrees puts the world origin, where the
        // box stands, at the centre of the picture.
        camGo->transform()->SetPosition({0, 6, -6});
        camGo->transform()->SetRotation(Quaternion::Euler(45, 0, 0));
        auto block = [](const char* name, Vector3 at, Vector3 size, Color color) {
            GameObject* go = GameObject::Create(name);
            go->transform()->SetPosition(at);
            go->transform()->SetLocalScale(size);
            go->AddComponent<MeshFilter>()->SetMeshName("Cube");
            auto* r = go->AddComponent<MeshRenderer>();
            r->SetSharedMaterial(Resources::Load<Material>("Materials/Box"));
            // Colouring the renderer's own copy keeps the floor and the box apart, although both
            // start from the same shared material.
            r->material()->color = color;
        };
        // The floor is 0.2 m thick and centred at -0.1, so its top is at y = 0, where the box's
        // bottom lies as well.
        block("Floor", {0, -0.1f, 0}, {12, 0.2f, 12}, {0.5f, 0.5f, 0.5f, 1});
        block("Box", {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.5f, 0.1f, 1});
        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->SetRotation(Quaternion::Euler(50, 90, 0));
        return sun->AddComponent<Light>();
    }

    std::unique_ptr<Window> mWindow;
    bool mLsanPaused = false;
    std::string mDataDir;
    // Kept as a member so that tests reading many pixels reuse the buffer; each read overwrites
    // it.
    std::vector<uint8_t> mFrame;
};

// At least 20 mesh instances have to fit in at most 60 draw calls, shadows and all, and a few
// sample pixels show that the picture holds the box, the floor and the sky.
TEST_F(RenderWindowTest, SandboxShowsTheRoomAndTheBoxesWithinADrawBudget) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("Sandbox"));
    Engine::Get().RunFrames(3);
    const RenderStats& s = RenderModule::Get()->stats();
    EXPECT_GT(s.drawCalls, 0);
    EXPECT_LE(s.drawCalls, 60);
    EXPECT_GE(s.meshInstances, 20);

    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    auto pixelOf = [&](const char* path) {
        Vector3 p = cam->WorldToScreenPoint(GameObject::Find(path)->transform()->position());
        return At(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    Pixel box = pixelOf("Boxes/Box2");
    EXPECT_GT(box.r, 150);
    EXPECT_GT(box.r, box.g + 40);
    EXPECT_GT(box.g, box.b + 20) << "orange box, not sky or wall";
    Pixel floor = At(270, 40);
    Pixel sky = At(270, 950);
    Color bg = cam->backgroundColor;
    EXPECT_NEAR(sky.b, bg.b * 255, 2) << "above the walls: the clear colour";
    EXPECT_GT(std::abs(floor.b - sky.b) + std::abs(floor.r - sky.r), 40) << "the floor is drawn";

    // Written into the test's data folder, so it is removed with it.
    const std::string png = mDataDir + "/shot.png";
    ASSERT_TRUE(RenderModule::Get()->SaveScreenshot(png));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds; the file's own count goes
    // to n.
    unsigned char* data = stbi_load(png.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    stbi_image_free(data);
}

TEST_F(RenderWindowTest, UnlitCubeFillsTheCentreAndTheClearColourTheCorners) {
    SimpleScene("Materials/Box");
    // material() gives the cube its own copy, so neither the shader nor the colour reaches the
    // loaded asset. Unlit is needed for a pure red in a scene without lights.
    GameObject::Find("Cube")->GetComponent<MeshRenderer>()->material()->SetShader(Shader::Find("Unlit"));
    GameObject::Find("Cube")->GetComponent<MeshRenderer>()->material()->color = Color::red();
    Engine::Get().Frame();
    Pixel c = At(270, 480);
    EXPECT_GE(c.r, 250);
    EXPECT_LE(c.g, 3);
    Pixel corner = At(2, 2);
    EXPECT_LE(corner.r + corner.g + corner.b, 3);
}

TEST_F(RenderWindowTest, ItemShaderAlphaFadesTheObject) {
    // No light: the lit item shows its ambient-lit colour at full alpha, nothing at zero.
    MeshRenderer* r = SimpleScene("Materials/KickableTrans");
    // Blue is measured against a black background: at alpha 0 nothing of the cube may be left,
    // while at alpha 1 the ambient light alone must show at least 60.
    struct Case {
        float alpha;
        int minBlue, maxBlue;
    };
    for (Case c : {Case{1.0f, 60, 255}, Case{0.0f, 0, 2}}) {
        r->material()->SetFloat("_Alpha", c.alpha);
        Engine::Get().Frame();
        Pixel p = At(270, 480);
        EXPECT_GE(p.b, c.minBlue) << "alpha " << c.alpha;
        EXPECT_LE(p.b, c.maxBlue) << "alpha " << c.alpha;
    }
}

TEST_F(RenderWindowTest, PostProcessingIsAFullScreenPassOnlyWhileEnabled) {
    SimpleScene("Materials/Box");
    auto* layer = Camera::main()->gameObject()->AddComponent<PostProcessLayer>();
    auto* volume = GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
    volume->profile.lensDistortion.intensity = 60;
    volume->profile.chromaticAberration.intensity = 1;
    Engine::Get().Frame();
    // Counted with the effect on, so it includes the full-screen pass; with the layer off the
    // count has to be one lower.
    const int plainCalls = RenderModule::Get()->stats().drawCalls;
    EXPECT_TRUE(RenderModule::Get()->stats().postProcessed);
    // The cube's edge moves outwards under barrel distortion: a pixel just off its side is
    // covered once the effect is on, and free once the layer is off.
    Vector3 edge = Camera::main()->WorldToScreenPoint({0.5f, 0, 2.5f});
    // Six pixels to the right of the near face's edge, which shows the background unless the
    // distortion pushes the cube over it.
    int probeX = static_cast<int>(edge.x) + 6;
    // Has to be read before the next frame replaces the distorted picture.
    Pixel distorted = At(probeX, 480);
    layer->SetEnabled(false);
    Engine::Get().Frame();
    EXPECT_FALSE(RenderModule::Get()->stats().postProcessed);
    EXPECT_EQ(RenderModule::Get()->stats().drawCalls, plainCalls - 1);
    Pixel plain = At(probeX, 480);
    EXPECT_LE(plain.r + plain.g + plain.b, 3);
    EXPECT_GT(distorted.r, 40);
}

// The quad covers the centre pixel, where the cube is, so pure green there means that the
// interface is drawn last and isn't hidden by depth.
TEST_F(RenderWindowTest, InterfaceQuadsDrawOverTheSceneInsideTheirClip) {
    SimpleScene("Materials/Box");
    auto quad = [](float x0, float y0, float x1, float y1) {
        UiVertex v[4];
        v[0].x = x0, v[0].y = y0;
        v[1].x = x1, v[1].y = y0;
        v[2].x = x1, v[2].y = y1;
        v[3].x = x0, v[3].y = y1;
        for (auto& c : v)
            c.r = 0, c.g = 255, c.b = 0, c.a = 255;
        UiDrawList::Get().AddQuad(nullptr, v);
    };
    // Handed over as a function because the list is cleared each frame: quads added once from the
    // test body would be gone before the renderer saw them.
    UiProbeModule::sDraw = [&] { quad(200, 400, 340, 560); };
    Engine::Get().Frame();
    Pixel p = At(270, 480);
    EXPECT_EQ(p.g, 255);
    EXPECT_EQ(p.r, 0);

    UiProbeModule::sDraw = [&] {
        // The clip ends at height 470 while the quad spans 400 to 560, so row 440 stays green and
        // row 500 does not. Heights count from the bottom here, as they do in At.
        UiDrawList::Get().SetClip({true, 0, 0, 540, 470});
        quad(200, 400, 340, 560);
        // The clip applies to quads added after it, so it is lifted again before anyone else adds
        // to the list.
        UiDrawList::Get().SetClip({});
    };
    Engine::Get().Frame();
    EXPECT_EQ(At(270, 440).g, 255) << "inside the clip";
    EXPECT_NE(At(270, 500).g, 255) << "clipped away";
    EXPECT_TRUE(UiDrawList::Get().batches().empty());
}

TEST_F(RenderWindowTest, BoxStandsOnItsShadowAndTheOpenFloorIsEven) {
    Light* sun = ShadowScene();
    // Open floor all round the box, away from its shadow: one even colour, the same as
    // without shadows (no self-shadowing, striped or uniform).
    auto openFloor = [&](int& lo, int& hi) {
        lo = 1000, hi = 0;
        // The odd step of 0.37 m keeps the samples from falling in step with a regular stripe
        // pattern. The rows avoid the shadow, which lies within half a metre of z = 0, and the
        // box: seen from the camera it hides the floor behind it up to z = 1.8, so 2.0 is just
        // clear.
        for (float x = -4; x <= 4; x += 0.37f) {
            for (float z : {-2.5f, -1.5f, 2.0f}) {
                int v = AtWorld({x, 0, z}).sum();
                lo = std::min(lo, v);
                hi = std::max(hi, v);
            }
        }
    };
    // The picture without shadows comes first, as the reference for the brightness of open floor.
    sun->shadows = false;
    Engine::Get().Frame();
    EXPECT_EQ(RenderModule::Get()->stats().shadowCasters, 0);
    int unshadowed = 0, hi = 0;
    openFloor(unshadowed, hi);
    sun->shadows = true;
    Engine::Get().Frame();
    // The floor counts as a caster as well as the box.
    EXPECT_EQ(RenderModule::Get()->stats().shadowCasters, 2);
    int lo = 0;
    openFloor(lo, hi);
    EXPECT_GE(lo, unshadowed - 3) << "open floor as bright as without shadows";
    EXPECT_LE(hi - lo, 6) << "open floor from " << lo << " to " << hi;

    // The 1 m box's shadow reaches 1 / tan(50 degrees) = 0.84 m from its side at x = 0.5.
    struct Probe {
        const char* what;
        Vector3 at;
        bool shaded;
    };
    // The shadow ends at x = 0.5 + 0.84 = 1.34, so 1.22 and 1.48 lie on either side with room for
    // a soft edge. The foot probes sit at z = -0.3 because at z = 0 the line of sight to x = 0.54
    // would meet the box's front face at x = 0.495 and show the box.
    const Probe probes[] = {
        {"at the foot of the box on the far side from the sun", {0.54f, 0, -0.3f}, true},
        {"in the middle of the shadow", {0.9f, 0, 0}, true},
        {"near the end of the shadow", {1.22f, 0, 0.2f}, true},
        {"just past the end of the shadow", {1.48f, 0, 0}, false},
        {"at the foot of the box on the sunny side", {-0.6f, 0, -0.3f}, false},
    };
    for (const Probe& p : probes) {
        const int v = AtWorld(p.at).sum();
        if (p.shaded) {
            // A shaded point must lose more than a quarter of the darkest open floor's brightness,
            // well beyond the 3 steps allowed for rounding on lit ones.
            EXPECT_LT(v, lo * 3 / 4) << p.what;
        } else {
            EXPECT_GE(v, lo - 3) << p.what;
        }
    }

    // A frame where nothing moved keeps the map; a moved caster draws it again.
    Engine::Get().Frame();
    // The count covers casters drawn into the map in this frame, so 0 means that the map was
    // reused, not that shadows are off.
    EXPECT_EQ(RenderModule::Get()->stats().shadowCasters, 0);
    EXPECT_LT(AtWorld({0.9f, 0, 0}).sum(), lo * 3 / 4) << "the kept map still shades";
    // From x = -2 the shadow ends at about -0.66, far from the probe at 0.9. Moving one caster
    // redraws the whole map, hence 2 again.
    GameObject::Find("Box")->transform()->SetPosition({-2, 0.5f, 0});
    Engine::Get().Frame();
    EXPECT_EQ(RenderModule::Get()->stats().shadowCasters, 2);
    EXPECT_GE(AtWorld({0.9f, 0, 0}).sum(), lo - 3) << "the shadow went with the box";
}

TEST_F(RenderWindowTest, AmbientBlendsFromGroundBelowToSkyAbove) {
    // No sun: a white box lit by the hemisphere alone.
    ShadowScene()->gameObject()->SetActive(false);
    GameObject::Find("Floor")->SetActive(false);
    // On a white surface the pixel equals the light that falls on it, so the ambient colours can
    // be read off directly.
    GameObject::Find("Box")->GetComponent<MeshRenderer>()->material()->color = Color::white();
    RenderSettings::ambientSkyColor = {0, 0, 1, 1};
    RenderSettings::ambientGroundColor = {1, 0, 0, 1};
    Engine::Get().Frame();
    Pixel top = AtWorld({0, 1, 0.1f});
    Pixel front = AtWorld({0, 0.5f, -0.5f});
    EXPECT_LE(top.r, 3);
    EXPECT_GE(top.b, 250) << "a face looking up takes the sky's colour";
    // A wall's normal is level, halfway between ground and sky, so red and blue each come to half
    // of 255, about 128.
    EXPECT_NEAR(front.r, 128, 4);
    EXPECT_NEAR(front.b, 128, 4) << "a wall takes half of each";
}

TEST_F(RenderWindowTest, FogTakesFarSurfacesToTheFogColour) {
    // The scene is used for its camera; its cube is hidden so that it doesn't cover the far one.
    SimpleScene("Materials/Box")->gameObject()->SetActive(false);
    auto whiteCube = [](Vector3 at, float size) {
        GameObject* go = GameObject::Create("White");
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({size, size, size});
        go->AddComponent<MeshFilter>()->SetMeshName("Cube");
        auto* r = go->AddComponent<MeshRenderer>();
        r->material()->SetShader(Shader::Find("Unlit"));
        r->material()->color = Color::white();
    };
    // Lowered by 0.8 m, the near cube's top is at -0.3 and leaves the view to the far one free.
    // Its front face at z = 2.5 is nearer than the fog's start at 5; the far cube's, at 40 - 4 =
    // 36, is beyond the end at 30.
    whiteCube({0, -0.8f, 3}, 1);
    whiteCube({0, 0, 40}, 8);
    RenderSettings::fog = true;
    RenderSettings::fogColor = {1, 0, 0, 1};
    RenderSettings::fogStartDistance = 5;
    RenderSettings::fogEndDistance = 30;
    Engine::Get().Frame();
    Pixel n = AtWorld({0, -0.8f, 2.5f});
    Pixel f = AtWorld({0, 0, 36});
    // Green tells the two apart: the white surface has it in full and the red fog has none,
    // whereas red is high in both.
    EXPECT_GE(n.g, 250) << "nearer than the fog's start: untouched";
    EXPECT_GE(f.r, 250);
    EXPECT_LE(f.g, 3) << "beyond the fog's end: all fog";
}

TEST_F(RenderWindowTest, ALineIsDrawnAsAStripFacingTheCameraAndCounted) {
    SimpleScene("Materials/Box")->gameObject()->SetActive(false);
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->width = 0.1f;
    line->color = {0, 1, 0, 1};
    // The ends differ in height, so the middle of the line is at (0, 0.25, 4). The second probe at
    // y = 0.6 is about 0.34 m from the line, far outside its half width of 0.05 m, and must show
    // the black background.
    line->SetPositions({{-1, 0, 4}, {1, 0.5f, 4}});
    Engine::Get().Frame();
    EXPECT_EQ(RenderModule::Get()->stats().lines, 1);
    Pixel mid = AtWorld({0, 0.25f, 4});
    EXPECT_GE(mid.g, 200);
    EXPECT_LE(mid.r, 60);
    Pixel off = AtWorld({0, 0.6f, 4});
    EXPECT_LE(off.g, 3) << "only the line's width is drawn";
}
