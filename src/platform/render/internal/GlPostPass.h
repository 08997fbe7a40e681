#pragma once
#include <string>

#include "platform/render/RenderStats.h"

struct PostProcessProfile;

// The full-screen composite of the post-processing volume: lens distortion and chromatic
// aberration read the scene image and write the result to the bound target. It also presents
// the frame image to the window.
class GlPostPass {
public:
    // The presenting copy; the composite comes with InitComposite, before its first Draw.
    bool Init(std::string& error);
    bool InitComposite(std::string& error);
    bool compositeReady() const { return mProgram != 0; }
    void Destroy();
    void Draw(unsigned sceneTexture, int width, int height, const PostProcessProfile& profile, float weight,
              RenderStats& stats);
    // Copies `image` unchanged onto the bound target of its size: a draw with a program of our
    // own rather than a blit, which Mesa's software driver compiles a shader for afresh in
    // every process (a tenth of a second of each start).
    void Present(unsigned image);

private:
    void Composite(unsigned image, int width, int height, float aberration, float distortion);
    unsigned mProgram = 0, mCopyProgram = 0, mVao = 0;
    int mImageLoc = -1;
    int mSceneLoc = -1, mAberrationLoc = -1, mDistortionLoc = -1, mAspectLoc = -1;
};
