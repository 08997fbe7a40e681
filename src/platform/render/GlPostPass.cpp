/*
 * Runs full-screen passes, each a single triangle that reads one texture and overwrites the bound
 * target. Init makes what Present needs and InitComposite the separate program behind Draw, so the
 * plain copy works without the effects. Callers bind the target framebuffer and set the viewport
 * beforehand; no method here does.
 */
#include "platform/render/internal/GlPostPass.h"

#include "platform/render/internal/Gl.h"

#include "platform/render/PostProcessProfile.h"
#include "platform/render/internal/GlUtil.h"

namespace {

// One triangle covering the screen, made from the vertex index.
const char* kVertex = R"(out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Distortion bends the lookup radially around the centre (positive: barrel, the centre
// swells and the corners stay in frame; negative: pincushion); aberration samples red and blue a little apart
// along the same radius, growing towards the edges.
const char* kFragment = R"(in vec2 vUv;
uniform sampler2D uScene;
uniform float uAberration;
uniform float uDistortion;
uniform float uAspect;
out vec4 oColor;
vec2 Distort(vec2 uv) {
    vec2 c = uv * 2.0 - 1.0;
    vec2 a = vec2(c.x * uAspect, c.y);
    float r2 = dot(a, a) / (1.0 + uAspect * uAspect);
    float k = uDistortion * 0.006;
    c *= (1.0 + k * r2) / (1.0 + max(k, 0.0));
    return c * 0.5 + 0.5;
}
void main() {
    vec2 uv = Distort(vUv);
    vec2 d = (uv - 0.5) * uAberration * 0.02;
    float r = texture(uScene, uv + d).r;
    vec4 g = texture(uScene, uv);
    float b = texture(uScene, uv - d).b;
    oColor = vec4(r, g.g, b, 1.0);
}
)";

// The frame image to the window as it is: one texel per pixel.
const char* kCopyFragment = R"(uniform sampler2D uImage;
out vec4 oColor;
void main() {
    oColor = vec4(texelFetch(uImage, ivec2(gl_FragCoord.xy), 0).rgb, 1.0);
}
)";

} // namespace

bool GlPostPass::Init(std::string& error) {
    mCopyProgram = gl::LinkProgram(kVertex, kCopyFragment, error);
    if (!mCopyProgram) return false;
    mImageLoc = glGetUniformLocation(mCopyProgram, "uImage");
    // Stays without attributes, as the shader works from gl_VertexID; the desktop core profile
    // still demands a bound vertex array for a draw.
    glGenVertexArrays(1, &mVao);
    return true;
}

// Needs Init as well, since Composite draws with the vertex array made there. On failure mProgram
// is 0 and error holds the reason.
bool GlPostPass::InitComposite(std::string& error) {
    mProgram = gl::LinkProgram(kVertex, kFragment, error);
    if (!mProgram) return false;
    mSceneLoc = glGetUniformLocation(mProgram, "uScene");
    mAberrationLoc = glGetUniformLocation(mProgram, "uAberration");
    mDistortionLoc = glGetUniformLocation(mProgram, "uDistortion");
    mAspectLoc = glGetUniformLocation(mProgram, "uAspect");
    return true;
}

void GlPostPass::Destroy() {
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mProgram) glDeleteProgram(mProgram);
    if (mCopyProgram) glDeleteProgram(mCopyProgram);
    mVao = mProgram = mCopyProgram = 0;
}

void GlPostPass::Draw(unsigned sceneTexture, int width, int height, const PostProcessProfile& profile,
                      float weight, RenderStats& stats) {
    // An inactive effect counts as zero, which makes its part of the shader change nothing. Weight
    // scales an active one: intensity 50 at weight 0.5 gives 25.
    float aberration =
        profile.chromaticAberration.active ? profile.chromaticAberration.intensity * weight : 0.0f;
    float distortion = profile.lensDistortion.active ? profile.lensDistortion.intensity * weight : 0.0f;
    Composite(sceneTexture, width, height, aberration, distortion);
    stats.drawCalls += 1;
    stats.triangles += 1;
    stats.postProcessed = true;
}

void GlPostPass::Present(unsigned image) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(mCopyProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image);
    glUniform1i(mImageLoc, 0);
    glBindVertexArray(mVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

// With distortion 50 the shader's k is 0.3. A corner has r2 = 1 and scale 1.3 / 1.3 = 1, so it
// stays put; at the centre the scale is 1 / 1.3, about 0.77, which magnifies.
void GlPostPass::Composite(unsigned image, int width, int height, float aberration, float distortion) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(mProgram);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image);
    glUniform1i(mSceneLoc, 0);
    glUniform1f(mAberrationLoc, aberration);
    glUniform1f(mDistortionLoc, distortion);
    glUniform1f(mAspectLoc, height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f);
    glBindVertexArray(mVao);
    // Vertices 0, 1 and 2 land at (-1, -1), (3, -1) and (-1, 3) in clip space; what lies beyond 1
    // is clipped, and the screen is covered without a diagonal seam.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}
