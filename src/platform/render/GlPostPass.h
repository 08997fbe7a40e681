#pragma once
#include <string>

#include "platform/render/RenderStats.h"

struct PostProcessProfile;

// The full-screen composite of the post-processing volume: lens distortion and chromatic
// aberration read the scene image and write the result to the bound target.
class GlPostPass {
public:
    bool Init(std::string& error);
    void Destroy();
    void Draw(unsigned sceneTexture, int width, int height, const PostProcessProfile& profile, float weight,
              RenderStats& stats);

private:
    unsigned mProgram = 0, mVao = 0;
    int mSceneLoc = -1, mAberrationLoc = -1, mDistortionLoc = -1, mAspectLoc = -1;
};
