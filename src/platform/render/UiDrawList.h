#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Texture.h"

// A vertex of the interface: screen pixels from the bottom-left corner, texture coordinates
// (v = 0 at the top row of the texture), colour multiplied with the texel.
struct UiVertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// What the interface draws this frame, in submission order, over the 3D image. The interface
// module fills it during its Render hook; the renderer draws it after the scene (batching
// consecutive runs of one texture and clip) and then clears it. Headless runs only clear it.
class UiDrawList {
public:
    struct Clip {
        bool enabled = false;
        float x = 0, y = 0, width = 0, height = 0;
    };
    struct Batch {
        std::shared_ptr<Texture> texture;
        Clip clip;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    static UiDrawList& Get();
    // Two triangles 0-1-2, 0-2-3.
    void AddQuad(const std::shared_ptr<Texture>& texture, const UiVertex (&corners)[4]);
    // Quads given as four corners each, in order: the same list as AddQuad on each in turn.
    void AddQuads(const std::shared_ptr<Texture>& texture, const std::vector<UiVertex>& corners);
    void AddTriangles(const std::shared_ptr<Texture>& texture, const std::vector<UiVertex>& vertices,
                      const std::vector<uint32_t>& indices);
    void SetClip(const Clip& clip) { mClip = clip; }
    void Clear();

    const std::vector<UiVertex>& vertices() const { return mVertices; }
    const std::vector<uint32_t>& indices() const { return mIndices; }
    const std::vector<Batch>& batches() const { return mBatches; }

private:
    Batch& BatchFor(const std::shared_ptr<Texture>& texture);
    std::vector<UiVertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<Batch> mBatches;
    Clip mClip;
};
