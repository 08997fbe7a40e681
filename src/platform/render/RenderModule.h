#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/render/EffectPool.h"
#include "platform/render/RenderList.h"
#include "platform/render/RenderStats.h"

class Camera;
class GlRenderer;
class Light;
class Window;
class LineRenderer;
class MeshRenderer;
class ParticleEffect;
class PostProcessVolume;
struct PostProcessProfile;

// Draws the frame after every other module's Render hook: the 3D scene from Camera::main(),
// the post-processing pass when the camera's layer and a volume are enabled, then the
// interface draw list, and presents it to the window. Headless (or without a GL context) it
// draws nothing and only clears the interface list; the components still exist and register.
// A window opening in the background is taken over at the first frame after it is ready; the
// frames before it are not drawn.
class RenderModule : public EngineModule {
public:
    static constexpr int kOrder = 1000;
    // The module of the running engine; none before Init and after Shutdown.
    static RenderModule* Get() { return sInstance; }

    RenderList<MeshRenderer, true> renderers;
    RenderList<Camera> cameras;
    RenderList<Light> lights;
    RenderList<ParticleEffect> particleEffects;
    RenderList<LineRenderer> lines;
    RenderList<PostProcessVolume> volumes;
    EffectPool effects;

    // True when frames are really drawn (window mode with a GL context).
    bool drawing() const { return mGl != nullptr; }
    const RenderStats& stats() const { return mStats; }
    // The first enabled light, or none.
    Light* mainLight() const;
    // The profile applied to `camera`'s image this frame, and its weight; none when off.
    const PostProcessProfile* ActivePostProcess(const Camera* camera, float& weight) const;

    // The last drawn frame, RGBA rows from the top. False when nothing was drawn yet.
    bool ReadLastFrame(int& width, int& height, std::vector<uint8_t>& rgba) const;
    // Writes the last drawn frame as PNG; false (with an error logged) when there is none or
    // the file cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    void Init() override;
    void Shutdown() override;
    void BeginFrame() override;
    void Render() override;
    void SceneUnloading(Scene& scene) override;

    ~RenderModule() override;

private:
    void StartDrawing(Window& window);
    void DecodeImages();
    static inline RenderModule* sInstance = nullptr;
    bool mStarted = false; // the renderer was made (or tried) on the open window
    bool mWindowFailureLogged = false;
    bool mPreparing = true; // programs left for the frames after the first
    std::unique_ptr<GlRenderer> mGl;
    RenderStats mStats;
};
