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

// The GL side of the render module. Each frame: the sun's shadow map, the scene into an offscreen image (the
// post-processing input when a volume is on, else the frame image itself), the composite pass,
// the interface, then the frame image to the window. The frame image stays readable for
// screenshots until the next frame.
class GlRenderer {
public:
    // None, with the reason, when a program or target cannot be made.
    static std::unique_ptr<GlRenderer> Create(std::string& error);
    ~GlRenderer();
    void Draw(const RenderModule& module, RenderStats& stats);
    // Draws through every pass once into this size's targets and the window's back buffer,
    // without presenting, so that a driver that compiles its shaders at their first draw (a
    // software one) has done so before the first frame. Leaves nothing behind to show.
    void WarmUp(int width, int height);
    bool ReadFrame(int& width, int& height, std::vector<uint8_t>& rgba) const;

private:
    GlRenderer() = default;
    GlMeshPass mMeshes;
    GlLinePass mLines;
    GlParticlePass mParticles;
    GlPostPass mPost;
    GlUiPass mUi;
    gl::Target mScene;
    gl::Target mFrame;
    gl::DepthTarget mShadowMap;
    bool mHasFrame = false;
};
