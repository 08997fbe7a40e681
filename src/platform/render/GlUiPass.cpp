/*
 * Draws the interface's textured, coloured triangles over the bound framebuffer. Draw uploads the
 * whole vertex and index lists once, then walks the batches, setting the clip and binding a
 * texture for each. Bind uploads a texture on first use or when its version changes and caches it
 * by address; ForgetDeadTextures releases the entries whose owner is gone.
 */
#include "platform/render/internal/GlUiPass.h"

#include "platform/render/internal/Gl.h"

#include "platform/render/Texture.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/internal/GlUtil.h"

namespace {

// Positions are pixels counted from the bottom left: on a screen 800 wide, x = 400 becomes 400 /
// 800 * 2 - 1 = 0, the middle.
const char* kVertex = R"(layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragment = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() { oColor = texture(uTexture, vUv) * vColor; }
)";

} // namespace

bool GlUiPass::Init(std::string& error) {
    mProgram = gl::LinkProgram(kVertex, kFragment, error);
    if (!mProgram) return false;
    mScreenLoc = glGetUniformLocation(mProgram, "uScreen");
    mTextureLoc = glGetUniformLocation(mProgram, "uTexture");
    glGenVertexArrays(1, &mVao);
    glBindVertexArray(mVao);
    glGenBuffers(1, &mVbo);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // Colours are stored as bytes; GL_TRUE normalises them, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          reinterpret_cast<const void*>(offsetof(UiVertex, r)));
    glGenBuffers(1, &mIbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIbo);
    glBindVertexArray(0);
    return true;
}

void GlUiPass::Destroy() {
    for (auto& [t, g] : mTextures)
        glDeleteTextures(1, &g.id);
    mTextures.clear();
    if (mVao) glDeleteVertexArrays(1, &mVao);
    if (mVbo) glDeleteBuffers(1, &mVbo);
    if (mIbo) glDeleteBuffers(1, &mIbo);
    if (mProgram) glDeleteProgram(mProgram);
    mVao = mVbo = mIbo = mProgram = 0;
}

// Leaves the texture bound on the active unit, which the draw that follows relies on. A null
// texture falls back to Texture::White(), so the shader needs no untextured case.
unsigned GlUiPass::Bind(const std::shared_ptr<Texture>& texture) {
    const std::shared_ptr<Texture>& t = texture ? texture : Texture::White();
    GpuTexture& g = mTextures[t.get()];
    if (g.owner.expired()) g.version = 0; // a new texture at a recycled address
    // The cache only watches the texture and does not keep it alive; the entry goes once the last
    // outside owner lets go.
    g.owner = t;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != t->version) {
        g.version = t->version;
        // No mipmaps are uploaded, and GL's default minifying filter expects them; without this
        // setting the texture would be incomplete.
        GLint filter = t->filterLinear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const std::vector<uint8_t>& pixels = t->Pixels();
        // Four bytes per texel, so 2 by 2 needs 16. A zero size or too few bytes uploads one white
        // texel instead, which keeps glTexImage2D from reading past the vector.
        bool valid = t->width > 0 && t->height > 0 &&
                     pixels.size() >= static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4;
        static const uint8_t kWhite[4] = {255, 255, 255, 255};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, valid ? t->width : 1, valid ? t->height : 1, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, valid ? pixels.data() : kWhite);
    }
    return g.id;
}

void GlUiPass::ForgetDeadTextures() {
    for (auto it = mTextures.begin(); it != mTextures.end();) {
        if (!it->second.owner.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.id);
        it = mTextures.erase(it);
    }
}

void GlUiPass::Draw(const UiDrawList& list, int width, int height, RenderStats& stats) {
    // Comes before the early return so that dead textures are freed even when there is nothing to
    // draw.
    ForgetDeadTextures();
    if (list.batches().empty()) return;
    glBindVertexArray(mVao);
    glBindBuffer(GL_ARRAY_BUFFER, mVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices().size() * sizeof(UiVertex)),
                 list.vertices().data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices().size() * sizeof(uint32_t)),
                 list.indices().data(), GL_STREAM_DRAW);
    glUseProgram(mProgram);
    glUniform2f(mScreenLoc, static_cast<float>(width), static_cast<float>(height));
    glUniform1i(mTextureLoc, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Order matters: with no depth test, later batches blend over earlier ones.
    for (const auto& b : list.batches()) {
        if (b.indexCount == 0) continue;
        if (b.clip.enabled) {
            glEnable(GL_SCISSOR_TEST);
            // Scissor rectangles count from the bottom left as the vertex positions do, so y needs
            // no flip.
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                      static_cast<GLsizei>(b.clip.width), static_cast<GLsizei>(b.clip.height));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        Bind(b.texture);
        // The last argument is a byte offset into mIbo: first index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
        stats.drawCalls += 1;
        stats.triangles += static_cast<int>(b.indexCount / 3);
        stats.uiBatches += 1;
    }
    // Clears and blits obey the scissor too, so a clip left on would cut into later passes.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}
