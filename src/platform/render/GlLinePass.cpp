/*
 * Draws the active line renderers with a single draw call. Draw has LineRenderer::BuildStrip turn
 * each line's points into quad corners for the current camera position, expands them into one
 * shared triangle list and uploads that list afresh. Init has to succeed before Draw, and Destroy
 * zeroes the names it frees, so it can be called again.
 */
#include "platform/render/internal/GlLinePass.h"

#include "platform/render/internal/Gl.h"

#include "platform/render/LineRenderer.h"
#include "platform/render/internal/GlUtil.h"

namespace {

const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in float aAcross;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out float vAcross;
out vec4 vColor;
void main() {
    vAcross = aAcross;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Brighter along the middle, darker at the edges, so a thin line reads as a round cord.
const char* kFragment = R"(in float vAcross;
in vec4 vColor;
out vec4 oColor;
void main() {
    float edge = abs(vAcross);
    float shade = mix(1.15, 0.55, edge * edge);
    oColor = vec4(min(vColor.rgb * shade, vec3(1.0)), vColor.a);
}
)";

// Position (3), across (1) and colour (4). The byte offsets in Init (0, 12, 16) and the order in
// which Draw appends values both have to match this layout.
constexpr int kFloatsPerVertex = 8;

} // namespace

bool GlLinePass::Init(std::string& error) {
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
    glVertexAttribPointer(1, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    return true;
}

void GlLinePass::Destroy() {
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mProgram) glDeleteProgram(mProgram);
    mVao = mVbo = mProgram = 0;
}

void GlLinePass::Draw(const std::vector<LineRenderer*>& lines, const FrameView& view, RenderStats& stats) {
    mVertices.clear();
    int drawn = 0;
    for (const LineRenderer* line : lines) {
        if (!line->isActiveAndEnabled()) continue;
        mCorners.clear();
        LineRenderer::BuildStrip(line->positions(), line->width, view.cameraPosition, mCorners);
        if (mCorners.empty()) continue;
        ++drawn;
        const Color c = line->color;
        // Corners 0 and 3 lie on one edge of the line, 1 and 2 on the other. Interpolation passes
        // through 0 along the middle, where the shader's shade is 1.15, and reaches 0.55 at the
        // edges.
        const float across[4] = {-1, 1, 1, -1};
        for (size_t q = 0; q + 3 < mCorners.size(); q += 4) {
            // Two triangles per quad: 0 1 2, 0 2 3.
            for (int k : {0, 1, 2, 0, 2, 3}) {
                const Vector3& v = mCorners[q + k];
                mVertices.insert(mVertices.end(), {v.x, v.y, v.z, across[k], c.r, c.g, c.b, c.a});
            }
        }
    }
    // With nothing to draw, GL state and the statistics stay untouched.
    if (mVertices.empty()) return;
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertices.size() * sizeof(float)), mVertices.data(),
                 GL_STREAM_DRAW);
    glUseProgram(mProgram);
    glUniformMatrix4fv(mViewProjLoc, 1, GL_FALSE, view.viewProjection.m);
    glEnable(GL_DEPTH_TEST);
    // Quads are shown whichever way they wind.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Two quads give 12 vertices, hence 96 floats and 4 triangles.
    const GLsizei count = static_cast<GLsizei>(mVertices.size() / kFloatsPerVertex);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    stats.drawCalls += 1;
    stats.triangles += count / 3;
    stats.lines += drawn;
}
