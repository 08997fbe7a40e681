#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/RenderStats.h"

class ParticleEffect;

// Draws every live particle of every effect as a camera-facing soft quad, sorted far to near,
// in one draw.
class GlParticlePass {
public:
    bool Init(std::string& error);
    bool ready() const { return mProgram != 0; }
    void Destroy();
    void Draw(const std::vector<ParticleEffect*>& effects, const FrameView& view, RenderStats& stats);

private:
    unsigned mProgram = 0, mVao = 0, mVbo = 0, mIbo = 0;
    int mViewProjLoc = -1;
    size_t mIndexCapacity = 0; // quads the index buffer covers
    struct Sprite {
        Vector3 position;
        Color color;
        float half;
        float depth;
    };
    std::vector<Sprite> mSprites;
    std::vector<float> mVertices;
};
