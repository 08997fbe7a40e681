#pragma once
#include <string>
#include <vector>

#include "platform/render/FrameView.h"
#include "platform/render/RenderStats.h"

class LineRenderer;

// Draws every line as camera-facing strips in one draw, blended over the scene with depth test.
class GlLinePass {
public:
    bool Init(std::string& error);
    bool ready() const { return mProgram != 0; }
    void Destroy();
    void Draw(const std::vector<LineRenderer*>& lines, const FrameView& view, RenderStats& stats);

private:
    unsigned mProgram = 0, mVao = 0, mVbo = 0;
    int mViewProjLoc = -1;
    std::vector<Vector3> mCorners;
    std::vector<float> mVertices;
};
