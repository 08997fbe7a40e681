/*
 * Runs the renderer through the engine's module hooks. Init resets the per-run state and takes
 * over a window that is already open; otherwise BeginFrame polls the window until it opens and
 * then calls StartDrawing. Drawing hangs on mGl: while it is null, Render draws nothing but still
 * clears the interface list. Components find the module through sInstance, which is set from Init
 * to Shutdown.
 */
#include "platform/render/RenderModule.h"

#include <stb/stb_image_write.h>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessVolume.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Shader.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/Window.h"
#include "platform/render/internal/GlRenderer.h"

namespace {

[[maybe_unused]] const bool kRegistered = [] {
    Engine::RegisterModule(RenderModule::kOrder, [] { return std::make_unique<RenderModule>(); });
    return true;
}();

} // namespace

RenderModule::~RenderModule() {
    // Tested first, so that destroying an older module cannot unhook a newer one that has already
    // run Init.
    if (sInstance == this) sInstance = nullptr;
}

void RenderModule::Init() {
    sInstance = this;
    Shader::ResetWarnings();
    RenderSettings::Reset();
    mWindowFailureLogged = false;
    mStarted = false;
    mPreparing = true;
    if (Engine::Get().headless() || !Window::Current()) return;
    if (Window::Current()->state() == Window::State::Open) StartDrawing(*Window::Current());
}

// The renderer the window's worker prepared, or a new one.
void RenderModule::StartDrawing(Window& window) {
    // Set before the attempt, so a renderer that cannot be created is reported once and not tried
    // again every frame.
    mStarted = true;
    mGl = window.TakeRenderer();
    if (mGl) return;
    std::string error;
    mGl = GlRenderer::Create(error);
    if (!mGl) Debug::LogError("The renderer cannot start: {}", error);
}

void RenderModule::Shutdown() {
    mGl.reset();
    // Clear does not touch the renderSlot of its entries. A stale slot does no harm, because the
    // list checks it against its own contents before using it.
    renderers.Clear();
    cameras.Clear();
    lights.Clear();
    particleEffects.Clear();
    lines.Clear();
    volumes.Clear();
    effects.Clear();
    UiDrawList::Get().Clear();
    if (sInstance == this) sInstance = nullptr;
}

void RenderModule::BeginFrame() {
    Window* window = Window::Current();
    if (Engine::Get().headless() || !window) return;
    // A window still opening in the background is taken over as soon as it is ready.
    if (!mStarted && window->Poll() == Window::State::Open) StartDrawing(*window);
    if (window->state() == Window::State::Failed && !mWindowFailureLogged) {
        Debug::LogError("The window did not open: {}", window->error());
        mWindowFailureLogged = true;
    }
    if (window->state() == Window::State::Open) window->PollEvents();
}

void RenderModule::Render() {
    mStats = {};
    if (!mGl && Window::Current() && Window::Current()->state() == Window::State::Opening) DecodeImages();
    if (mGl) {
        // What the first frame did not need, one program a frame after it.
        if (mPreparing && mGl->hasFrame()) mPreparing = mGl->PrepareNext();
        mGl->Draw(*this, mStats);
        Window::Current()->Swap();
        Debug::LogDebug("Frame: {} draw calls, {} triangles, {} meshes, {} particles, {} interface batches",
                        mStats.drawCalls, mStats.triangles, mStats.meshInstances, mStats.particles,
                        mStats.uiBatches);
    }
    // Cleared whether or not a frame was drawn; without a renderer the list would otherwise grow
    // every frame.
    UiDrawList::Get().Clear();
}

// The interface's images decoded while the main thread waits for the window anyway.
void RenderModule::DecodeImages() {
    for (const UiDrawList::Batch& b : UiDrawList::Get().batches()) {
        // Pixels is called only for its side effect: the texture keeps the result, so one shared
        // by several batches is decoded once.
        if (b.texture && !b.texture->decoded()) b.texture->Pixels();
    }
}

void RenderModule::SceneUnloading(Scene& scene) {
    RenderSettings::Reset();
    effects.SceneUnloading(scene);
}

Light* RenderModule::mainLight() const {
    // The list keeps the order of enabling, so the light enabled earliest wins.
    for (Light* l : lights.items()) {
        if (l->isActiveAndEnabled()) return l;
    }
    return nullptr;
}

// Writes `weight` only when it returns a profile; otherwise the caller's value stays. Volumes are
// not blended with each other: with weights 0, 0.4 and 1 in the order of enabling, the second is
// returned with 0.4 and the third is ignored.
const PostProcessProfile* RenderModule::ActivePostProcess(const Camera* camera, float& weight) const {
    if (!camera) return nullptr;
    const auto* layer = camera->GetComponent<PostProcessLayer>();
    if (!layer || !layer->isActiveAndEnabled()) return nullptr;
    for (const PostProcessVolume* v : volumes.items()) {
        if (!v->isActiveAndEnabled() || v->weight <= 0) continue;
        weight = v->weight;
        return &v->profile;
    }
    return nullptr;
}

bool RenderModule::ReadLastFrame(int& width, int& height, std::vector<uint8_t>& rgba) const {
    return mGl && mGl->ReadFrame(width, height, rgba);
}

bool RenderModule::SaveScreenshot(const std::string& path) const {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    if (!ReadLastFrame(w, h, rgba)) {
        Debug::LogError("No screenshot written to '{}': no frame was drawn", path);
        return false;
    }
    // The last argument is the length of a row in bytes, four per pixel without padding: 2560 for
    // a frame 640 pixels wide.
    if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
        Debug::LogError("Cannot write the screenshot '{}'", path);
        return false;
    }
    Debug::Log("Screenshot written to '{}' ({} x {})", path, w, h);
    return true;
}
