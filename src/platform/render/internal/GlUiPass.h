#pragma once
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/RenderStats.h"

class Texture;
class UiDrawList;

// Draws the interface list over the frame in submission order, one draw per batch, with
// each batch's clip as a scissor. Textures upload on first use and again when their version
// changes; uploads of textures nobody holds any more are freed.
class GlUiPass {
public:
    bool Init(std::string& error);
    void Destroy();
    void Draw(const UiDrawList& list, int width, int height, RenderStats& stats);

private:
    struct GpuTexture {
        unsigned id = 0;
        uint32_t version = 0;
        std::weak_ptr<Texture> owner;
    };
    unsigned Bind(const std::shared_ptr<Texture>& texture);
    void ForgetDeadTextures();
    std::unordered_map<const Texture*, GpuTexture> mTextures;
    unsigned mProgram = 0, mVao = 0, mVbo = 0, mIbo = 0;
    int mScreenLoc = -1, mTextureLoc = -1;
};
