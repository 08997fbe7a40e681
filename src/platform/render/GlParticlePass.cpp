/*
 * Draws particles as soft round quads facing the camera, all in one blended draw call. Draw
 * collects a sprite per particle from the enabled effects, sorts them far to near, expands each
 * into four vertices and streams these into the buffers that Init set up. Init must have succeeded
 * first; the sprite, vertex and index storage is kept between frames and reused.
 */
#include "platform/render/internal/GlParticlePass.h"

#include "platform/render/internal/Gl.h"

#include <algorithm>

#include "platform/render/ParticleEffect.h"
#include "platform/render/internal/GlUtil.h"

namespace {

const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// A round, soft-edged spot rather than a hard square.
const char* kFragment = R"(in vec2 vCorner;
in vec4 vColor;
out vec4 oColor;
void main() {
    float r = length(vCorner);
    float a = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
    if (a <= 0.0) discard;
    oColor = vec4(vColor.rgb, a);
}
)";

// Three floats of position, two of corner and four of colour. The attribute offsets in Init and
// the order in which Draw inserts values must both match this.
constexpr int kFloatsPerVertex = 9;

} // namespace

bool GlParticlePass::Init(std::string& error) {
    mProgram = gl::LinkProgram(kVertex, kFragment, error);
    if (!mProgram) return false;
    mViewProjLoc = glGetUniformLocation(mProgram, "uViewProj");
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVbo);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
    glGenBuffers(1, &mIbo);
    // The vertex array object remembers its element buffer, so Draw can fill and use mIbo just by
    // binding mVao. It does not remember the GL_ARRAY_BUFFER binding, so Draw binds mVbo again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    glBindVertexArray(0);
    return true;
}

void GlParticlePass::Destroy() {
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mIbo) glDeleteBuffers(1, &mIbo);
    if (mProgram) glDeleteProgram(mProgram);
    mVao = mVbo = mIbo = mProgram = 0;
}

void GlParticlePass::Draw(const std::vector<ParticleEffect*>& effects, const FrameView& view,
                          RenderStats& stats) {
    // Blended without depth writes: every particle of every effect, far to near.
    mSprites.clear();
    for (const ParticleEffect* e : effects) {
        if (!e->isActiveAndEnabled()) continue;
        for (const auto& p : e->particles()) {
            // Distance along the view direction, not in a straight line: a particle 3 ahead and 4
            // to the side has depth 3.
            float depth = Vector3::Dot(p.position - view.cameraPosition, view.cameraForward);
            mSprites.push_back({p.position, e->ColorAt(p), e->SizeAt(p) * 0.5f, depth});
        }
    }
    if (mSprites.empty()) return;
    std::sort(mSprites.begin(), mSprites.end(),
              [](const Sprite& a, const Sprite& b) { return a.depth > b.depth; });
    mVertices.clear();
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const Sprite& s : mSprites) {
        // A size of 2 gives half = 1, so the quad reaches from -1 to +1 around the position along
        // both camera axes. The unscaled corner goes along for the fragment shader's fade.
        for (const auto& k : corners) {
            Vector3 v = s.position + view.cameraRight * (k[0] * s.half) + view.cameraUp * (k[1] * s.half);
            mVertices.insert(mVertices.end(),
                             {v.x, v.y, v.z, k[0], k[1], s.color.r, s.color.g, s.color.b, s.color.a});
        }
    }
    const size_t quads = mSprites.size();
    glBindVertexArray(mVao);
    // Indices depend only on the quad's number, so they are rebuilt only on growth. Starting
    // empty, 10 quads make room for 20, and the next rebuild comes at 21.
    if (quads > mIndexCapacity) {
        mIndexCapacity = quads * 2;
        std::vector<uint32_t> idx;
        idx.reserve(mIndexCapacity * 6);
        for (uint32_t q = 0; q < mIndexCapacity; ++q) {
            // Quad 1 starts at vertex 4 and gives the triangles 4, 5, 6 and 4, 6, 7.
            uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(float)), mVertices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(mProgram);
    glUniformMatrix4fv(mViewProjLoc, 1, GL_FALSE, view.viewProjection.m);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
    // glClear obeys the depth mask, so leaving it off would keep a later clear from touching
    // depth.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats.drawCalls += 1;
    stats.triangles += static_cast<int>(quads * 2);
    stats.particles += static_cast<int>(quads);
}
