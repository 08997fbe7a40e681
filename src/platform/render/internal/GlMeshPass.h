#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/render/FrameView.h"
#include "platform/render/RenderStats.h"

class Mesh;
class MeshRenderer;

// Draws the mesh renderers: opaque ones grouped by mesh and shader into instanced draws,
// then alpha-blended ones back to front (neighbours of one mesh still share a draw). Before
// the camera's view it can draw the shadow casters' depth as the sun sees them; lit surfaces
// then read that map, filtered over neighbouring texels, to darken what the sun cannot reach.
// Every list is kept from frame to frame, so a steady frame allocates nothing.
class GlMeshPass {
public:
    bool Init(std::string& error);
    void Destroy();
    // The drawable renderers of this frame (world matrix, bounds, colour), gathered once for
    // the shadow and the camera pass.
    void Gather(const std::vector<MeshRenderer*>& renderers, uint32_t cullingMask);
    // Lists the shadow casters inside the light's box; false when they, the box and the depth
    // target are exactly as when the map was last drawn, so the map still holds.
    bool ListShadowCasters(const Matrix4& lightViewProjection, unsigned target);
    // The listed casters' depth into the bound depth target, seen through `lightViewProjection`.
    void DrawShadowCasters(const Matrix4& lightViewProjection, RenderStats& stats);
    // The camera's view; `shadowMap` is the depth texture of DrawShadowCasters when view.shadows.
    void Draw(const FrameView& view, unsigned shadowMap, int shadowMapSize, RenderStats& stats);
    // In place of Gather: `mesh` at the origin once opaque and once blended, every kind of draw
    // a frame makes; Forget drops its buffers and what the shadow map was drawn from afterwards.
    void GatherWarmUp(const Mesh& mesh);
    void Forget(const Mesh& mesh);

private:
    static constexpr int kFloatsPerInstance = 20; // model matrix, colour
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Drawable {
        const Mesh* mesh;
        bool lit;
        bool transparent;
        bool castsShadow;
        Vector3 centre;
        float radius;
        float data[kFloatsPerInstance];
    };
    struct Item {
        const Mesh* mesh;
        uint32_t drawable;
        bool lit;
        bool transparent;
        float depth;
    };
    GpuMesh& Upload(const Mesh& mesh);
    void Stream();
    void DrawRuns(bool shading, RenderStats& stats);
    void DrawRun(size_t first, size_t count, bool shading, RenderStats& stats);

    std::unordered_map<const Mesh*, GpuMesh> mMeshes;
    std::vector<Drawable> mDrawables;
    std::vector<Item> mItems;
    std::vector<float> mStream;
    std::vector<unsigned char> mShadowKey, mShadowKeyNext; // what the shadow map was drawn from
    unsigned mProgram = 0, mDepthProgram = 0, mInstanceVbo = 0;
    int mViewProjLoc = -1, mLightDirLoc = -1, mLightColorLoc = -1, mSkyLoc = -1, mGroundLoc = -1,
        mLitLoc = -1;
    int mShadowsLoc = -1, mShadowViewProjLoc = -1, mShadowMapLoc = -1, mShadowStrengthLoc = -1,
        mShadowSphereLoc = -1, mNormalOffsetLoc = -1, mShadowTexelLoc = -1;
    int mCameraLoc = -1, mFogColorLoc = -1, mFogRangeLoc = -1;
    int mDepthViewProjLoc = -1;
};
