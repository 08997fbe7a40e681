#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/RenderStats.h"

class Mesh;
class MeshRenderer;

// Draws the mesh renderers: opaque ones grouped by mesh and shader into instanced draws,
// then alpha-blended ones back to front (neighbours of one mesh still share a draw).
class GlMeshPass {
public:
    bool Init(std::string& error);
    void Destroy();
    void Draw(const std::vector<MeshRenderer*>& renderers, const FrameView& view, RenderStats& stats);

private:
    static constexpr int kFloatsPerInstance = 20; // model matrix, colour
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    struct Item {
        const Mesh* mesh;
        bool lit;
        bool transparent;
        float depth;
        float data[kFloatsPerInstance];
    };
    GpuMesh& Upload(const Mesh& mesh);
    void Collect(const std::vector<MeshRenderer*>& renderers, const FrameView& view);
    void DrawRun(size_t first, size_t count, RenderStats& stats);

    std::unordered_map<const Mesh*, GpuMesh> mMeshes;
    std::vector<Item> mItems;
    std::vector<float> mStream;
    unsigned mProgram = 0, mInstanceVbo = 0;
    int mViewProjLoc = -1, mLightDirLoc = -1, mLightColorLoc = -1, mAmbientLoc = -1, mLitLoc = -1;
};
