#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderStats.h"
#include "platform/render/internal/GlLinePass.h"
#include "platform/render/internal/GlMeshPass.h"
#include "platform/render/internal/GlParticlePass.h"
#include "platform/render/internal/GlPostPass.h"
#include "platform/render/internal/GlUiPass.h"
#include "platform/render/internal/GlUtil.h"

class RenderModule;

// The GL side of the render module. Each frame: the sun's shadow map, the scene (multisampled
// where the driver can, then resolved) into an offscreen image (the
// post-processing input when a volume is on, else the frame image itself), the composite pass,
// the interface, then the frame image to the window. The frame image stays readable for
// screenshots until the next frame.
class GlRenderer {
public:
    // None, with the reason, when a program the first frame needs cannot be made. The others
    // (lines, particles, the post-processing composite) are made by PrepareNext, or at their
    // first use; one that cannot be made is reported and its pass left out.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    // Makes one more of the programs left for later; false once none is left.
    bool PrepareNext();
    bool hasFrame() const { return mHasFrame; }
    ~GlRenderer();
    void Draw(const RenderModule& module, RenderStats& stats);
    // Draws through every pass once into this size's targets and the window's back buffer,
    // without presenting, so that a driver that compiles its shaders at their first draw (a
    // software one) has done so before the first frame. Leaves nothing behind to show.
    void WarmUp(int width, int height);
    bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) const;

private:
    GlRenderer() = default;
    // The passes whose programs were left for later, in the order PrepareNext makes them.
    enum Deferred { kLines, kParticles, kComposite, kDeferredCount };
    bool Ready(Deferred pass);
    void DrawShadowPass(const FrameView& view, RenderStats& stats);
    bool mTried[kDeferredCount] = {};
    GlMeshPass mMeshes;
    GlLinePass mLines;
    GlParticlePass mParticles;
    GlPostPass mPost;
    GlUiPass mUi;
    gl::Target mScene;
    gl::Target mFrame;
    gl::DepthTarget mShadowMap;
    gl::MsaaTarget mMsaa;
    bool mHasFrame = false;
};
