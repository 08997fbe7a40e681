/*
 * Gathers the interface's geometry into one vertex array and one index array, with batches marking
 * consecutive ranges of the indices. The Add methods get their batch from BatchFor, append
 * vertices and rebased indices, then grow indexCount by the number of indices added, which keeps
 * the ranges gapless and in submission order.
 */
#include "platform/render/UiDrawList.h"

#include <algorithm>

#include "platform/core/Assert.h"

UiDrawList& UiDrawList::Get() {
    static UiDrawList list;
    return list;
}

UiDrawList::Batch& UiDrawList::BatchFor(const std::shared_ptr<Texture>& texture) {
    // Without a texture the white one stands in, so multiplying by its texel leaves the vertex
    // colour unchanged.
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
    // An enabled clip opens a new batch on each call; an unclipped call extends the last batch if
    // that has the same texture and no clip. The batch starts at the current index count, so this
    // must run before the caller appends its indices.
    if (mBatches.empty() || mBatches.back().texture != t || mBatches.back().clip.enabled != mClip.enabled ||
        mClip.enabled) {
        mBatches.push_back({t, mClip, static_cast<uint32_t>(mIndices.size()), 0});
    }
    return mBatches.back();
}

void UiDrawList::AddQuad(const std::shared_ptr<Texture>& texture, const UiVertex (&c)[4]) {
    Batch& b = BatchFor(texture);
    // With 8 vertices already stored, the quad's indices become 8, 9, 10 and 8, 10, 11.
    auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), c, c + 4);
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        mIndices.push_back(base + i);
    b.indexCount += 6;
}

void UiDrawList::AddQuads(const std::shared_ptr<Texture>& texture, const std::vector<UiVertex>& corners) {
    KL_ASSERT(corners.size() % 4 == 0, "quads come as four corners each");
    const size_t quads = corners.size() / 4;
    if (mClip.enabled) {
        // Clipped quads get a batch each; keep that shape.
        for (size_t q = 0; q < quads; ++q) {
            const UiVertex(&c)[4] = *reinterpret_cast<const UiVertex(*)[4]>(&corners[q * 4]);
            AddQuad(texture, c);
        }
        return;
    }
    Batch& b = BatchFor(texture);
    auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), corners.begin(),
                     corners.begin() + static_cast<std::ptrdiff_t>(quads * 4));
    for (size_t q = 0; q < quads; ++q, base += 4) {
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mIndices.push_back(base + i);
    }
    b.indexCount += static_cast<uint32_t>(quads * 6);
}

void UiDrawList::AddTriangles(const std::shared_ptr<Texture>& texture, const std::vector<UiVertex>& vertices,
                              const std::vector<uint32_t>& indices) {
    KL_ASSERT(indices.size() % 3 == 0 && std::all_of(indices.begin(), indices.end(),
                                                     [&](uint32_t i) { return i < vertices.size(); }),
              "triangles index their own vertices, three at a time");
    Batch& b = BatchFor(texture);
    auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.insert(mVertices.end(), vertices.begin(), vertices.end());
    for (uint32_t i : indices)
        mIndices.push_back(base + i);
    b.indexCount += static_cast<uint32_t>(indices.size());
}

void UiDrawList::Clear() {
    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
    // Without this, a clip left set would carry over into the next fill.
    mClip = {};
}
