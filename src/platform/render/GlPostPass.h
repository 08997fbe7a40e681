#pragma once
#include <string>

#include "platform/render/RenderStats.h"

struct PostProcessProfile;

// The full-screen composite of the post-processing volume: lens distortion and chromatic
// aberration read the scene image and write the result to the bound target. With no effect it
// also presents the frame image to the window.
class GlPostPass {
public:
    bool Init(std::string& error);
    void Destroy();
    void Draw(unsigned sceneTexture, int width, int height, const PostProcessProfile& profile, float weight,
              RenderStats& stats);
    // Copies `image` unchanged onto the bound target: a draw with this pass's program rather
    // than a blit, which Mesa's software driver compiles a shader for afresh in every process.
    void Present(unsigned image, int width, int height);

private:
    void Composite(unsigned image, int width, int height, float aberration, float distortion);
    unsigned mProgram = 0, mVao = 0;
    int mSceneLoc = -1, mAberrationLoc = -1, mDistortionLoc = -1, mAspectLoc = -1;
};
