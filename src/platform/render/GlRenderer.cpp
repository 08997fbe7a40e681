#include "platform/render/internal/GlRenderer.h"

#include "platform/render/internal/Gl.h"

#include <cstring>

#include "platform/core/Debug.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ShadowFrustum.h"
#include "platform/render/UiDrawList.h"

namespace {

// Samples per pixel of the 3D view (fewer where the driver has fewer): four, or two on a
// drawable past this many pixels (a phone's screen at three device pixels per CSS pixel),
// whose pixels are small enough that two smooth the edges as well.
constexpr int kViewSamples = 4;
constexpr int kLargeViewSamples = 2;
constexpr long kLargeViewPixels = 2200000;

int ViewSamplesFor(int width, int height) {
    return static_cast<long>(width) * height > kLargeViewPixels ? kLargeViewSamples : kViewSamples;
}

// Texels along a side of the sun's shadow map, fitted to the view: one and a half texels per
// pixel of the window's longer side across the map (whose box spans the shadowed part of the
// view), in steps of 256 between these bounds.
constexpr int kMinShadowMapSize = 1024;
constexpr int kMaxShadowMapSize = 2048;

int ShadowMapSizeFor(int width, int height) {
    const int wanted = (3 * (width > height ? width : height) / 2 + 255) / 256 * 256;
    return wanted < kMinShadowMapSize   ? kMinShadowMapSize
           : wanted > kMaxShadowMapSize ? kMaxShadowMapSize
                                        : wanted;
}

FrameView ViewOf(const Camera& camera, const Light* light, int shadowMapSize) {
    FrameView v;
    const Transform* t = camera.transform();
    v.viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    v.cameraPosition = t->position();
    v.cameraForward = t->forward();
    v.cameraRight = t->right();
    v.cameraUp = t->up();
    v.cullingMask = camera.cullingMask;
    v.ambientSky = RenderSettings::ambientSkyColor;
    v.ambientGround = RenderSettings::ambientGroundColor;
    if (RenderSettings::fog) {
        v.fogColor = RenderSettings::fogColor;
        v.fogStart = RenderSettings::fogStartDistance;
        v.fogEnd = RenderSettings::fogEndDistance;
    }
    if (!light) return v;
    v.lightDirection = light->direction().normalized();
    v.lightColor = {light->color.r * light->intensity, light->color.g * light->intensity,
                    light->color.b * light->intensity, 1};
    if (!light->shadows || light->shadowStrength <= 0 || light->intensity <= 0) return v;
    const ShadowFrustum s =
        ShadowFrustum::Fit({t->position(), t->rotation(), camera.fieldOfView, camera.aspect(),
                            camera.nearClipPlane, camera.farClipPlane},
                           light->transform()->rotation(), RenderSettings::shadowDistance, shadowMapSize);
    v.shadows = true;
    v.shadowViewProjection = s.viewProjection;
    v.shadowCentre = s.centre;
    v.shadowRadius = s.radius;
    v.shadowTexelSize = s.texelSize;
    v.shadowStrength = light->shadowStrength;
    return v;
}

} // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(std::string& error) {
    std::unique_ptr<GlRenderer> r(new GlRenderer());
    // The first failure skips the rest; the destructor then calls Destroy on all passes, also
    // those never initialised.
    if (!r->mMeshes.Init(error) || !r->mPost.Init(error) || !r->mUi.Init(error)) return nullptr;
    return r;
}

// Tries at most one missing pass per call, so a caller can spread the work. The result tells
// whether later slots exist, not whether the pass succeeded or whether those slots are still
// untried; repeated calls end with false.
bool GlRenderer::PrepareNext() {
    for (int p = 0; p < kDeferredCount; ++p) {
        if (mTried[p]) continue;
        Ready(static_cast<Deferred>(p));
        return p + 1 < kDeferredCount;
    }
    return false;
}

// Makes the pass's program on its first call; true when it is there.
bool GlRenderer::Ready(Deferred pass) {
    static const char* const kNames[kDeferredCount] = {"lines", "particles", "screen effects"};
    if (!mTried[pass]) {
        // Set before the attempt, so a pass that fails is logged once and not tried again each
        // frame.
        mTried[pass] = true;
        std::string error;
        bool ok = pass == kLines       ? mLines.Init(error)
                  : pass == kParticles ? mParticles.Init(error)
                                       : mPost.InitComposite(error);
        if (!ok) Debug::LogError("The renderer draws no {}: {}", kNames[pass], error);
    }
    return pass == kLines ? mLines.ready() : pass == kParticles ? mParticles.ready() : mPost.compositeReady();
}

GlRenderer::~GlRenderer() {
    mMeshes.Destroy();
    mLines.Destroy();
    mParticles.Destroy();
    mPost.Destroy();
    mUi.Destroy();
    mScene.Destroy();
    mFrame.Destroy();
    mShadowMap.Destroy();
    mMsaa.Destroy();
}

void GlRenderer::Draw(const RenderModule& module, RenderStats& stats) {
    const int w = Screen::width > 0 ? Screen::width : 1;
    const int h = Screen::height > 0 ? Screen::height : 1;
    if (!mFrame.Ensure(w, h)) return;
    const Camera* camera = Camera::main();
    float weight = 0;
    const PostProcessProfile* profile = module.ActivePostProcess(camera, weight);
    if (profile && (!Ready(kComposite) || !mScene.Ensure(w, h))) profile = nullptr;
    const gl::Target& sceneImage = profile ? mScene : mFrame;
    const bool msaa = mMsaa.Ensure(w, h, ViewSamplesFor(w, h));
    const int shadowMapSize = ShadowMapSizeFor(w, h);

    // 1. The sun's shadow map, then the scene from the main camera (the clear colour alone
    // without one), multisampled and resolved into the scene image.
    FrameView view;
    if (camera) {
        view = ViewOf(*camera, module.mainLight(), shadowMapSize);
        mMeshes.Gather(module.renderers.items(), view.cullingMask);
        if (view.shadows && mShadowMap.Ensure(shadowMapSize)) {
            // Kept as it is while nothing that casts into it has moved (an idle panel, a room at rest).
            DrawShadowPass(view, stats);
        } else {
            view.shadows = false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? mMsaa.fbo : sceneImage.fbo);
    glViewport(0, 0, w, h);
    Color bg = camera ? camera->backgroundColor : Color::black();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera) {
        mMeshes.Draw(view, mShadowMap.depth, mShadowMap.size, stats);
        if (!module.lines.items().empty() && Ready(kLines)) mLines.Draw(module.lines.items(), view, stats);
        if (!module.particleEffects.items().empty() && Ready(kParticles))
            mParticles.Draw(module.particleEffects.items(), view, stats);
    }
    if (msaa) mMsaa.ResolveInto(sceneImage);

    // 2. The screen effects into the frame image.
    if (profile) {
        glBindFramebuffer(GL_FRAMEBUFFER, mFrame.fbo);
        mPost.Draw(mScene.color, w, h, *profile, weight, stats);
    }

    // 3. The interface on top, then the frame to the window.
    mUi.Draw(UiDrawList::Get(), w, h, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    mPost.Present(mFrame.color);
    mHasFrame = true;
}

// The sun's depth map, drawn again only when the casters in it changed.
void GlRenderer::DrawShadowPass(const FrameView& view, RenderStats& stats) {
    if (!mMeshes.ListShadowCasters(view.shadowViewProjection, mShadowMap.depth)) return;
    glBindFramebuffer(GL_FRAMEBUFFER, mShadowMap.fbo);
    glViewport(0, 0, mShadowMap.size, mShadowMap.size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    mMeshes.DrawShadowCasters(view.shadowViewProjection, stats);
}

void GlRenderer::WarmUp(int width, int height) {
    if (!mFrame.Ensure(width, height) || !mShadowMap.Ensure(ShadowMapSizeFor(width, height))) return;
    const bool msaa = mMsaa.Ensure(width, height, ViewSamplesFor(width, height));
    // One triangle in the middle of clip space, seen by the sun and the camera alike.
    Mesh triangle;
    triangle.vertices = {{{-0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 0}},
                         {{0.0f, 0.5f, 0.5f}, {0, 0, -1}, {0, 0}},
                         {{0.5f, -0.5f, 0.5f}, {0, 0, -1}, {0, 0}}};
    triangle.indices = {0, 1, 2};
    triangle.boundsRadius = 1;
    FrameView view;
    view.lightColor = Color::white();
    view.shadows = true;
    view.shadowRadius = 1;
    view.shadowStrength = 1;
    RenderStats stats;
    mMeshes.GatherWarmUp(triangle);
    DrawShadowPass(view, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, msaa ? mMsaa.fbo : mFrame.fbo);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    mMeshes.Draw(view, mShadowMap.depth, mShadowMap.size, stats);
    if (msaa) mMsaa.ResolveInto(mFrame);
    mMeshes.Forget(triangle);
    // An image quad, plain and clipped.
    UiDrawList ui;
    auto image = Texture::FromPixels(2, 2, std::vector<uint8_t>(16, 255));
    UiVertex quad[4];
    quad[1].y = quad[2].y = quad[2].x = quad[3].x = 8;
    quad[1].v = quad[2].v = quad[2].u = quad[3].u = 1;
    ui.AddQuad(image, quad);
    ui.SetClip({true, 0, 0, 4, 4});
    ui.AddQuad(image, quad);
    mUi.Draw(ui, width, height, stats);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    mPost.Present(mFrame.color);
}

// Returns false and leaves the outputs untouched until Draw has presented a frame. It reads the
// frame image rather than the window, so the size is that of the image.
bool GlRenderer::ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) const {
    if (!mHasFrame) return false;
    width = mFrame.width;
    height = mFrame.height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFrame.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    rgba.resize(bottomUp.size());
    // GL returns the bottom row first, while the result starts at the top: with height 3, row 0 is
    // copied from row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &bottomUp[static_cast<size_t>(height - 1 - y) * row],
                    row);
    }
    // The image is opaque; blending leaves alpha values that mean nothing in a picture.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return true;
}
