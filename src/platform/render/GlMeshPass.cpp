#include "platform/render/GlMeshPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/GlUtil.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    gl_Position = uViewProj * (model * vec4(aPosition, 1.0));
}
)";

// Lambert from one directional light over a sky-to-ground ambient: flat colours keep their
// hue and every face of a box reads differently.
const char* kFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uLit;
out vec4 oColor;
void main() {
    if (uLit == 0) { oColor = vColor; return; }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    oColor = vec4(vColor.rgb * (ambient + uLightColor * diffuse), vColor.a);
}
)";

// The world matrix through the parent chain (keeps a parent's non-uniform scale exact).
Matrix4 WorldMatrix(const Transform* t) {
    Matrix4 local = Matrix4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const Transform* p = t->parent();
    return p ? WorldMatrix(p) * local : local;
}

// The six planes of the view volume (normals inwards) from the clip matrix.
struct Frustum {
    float planes[6][4];
    explicit Frustum(const Matrix4& vp) {
        for (int i = 0; i < 6; ++i) {
            int axis = i / 2;
            float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            float len = 0;
            for (int c = 0; c < 4; ++c)
                planes[i][c] = vp.at(3, c) + sign * vp.at(axis, c);
            len = std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] +
                            planes[i][2] * planes[i][2]);
            for (float& v : planes[i])
                v /= (len > 0 ? len : 1.0f);
        }
    }
    bool Sees(const Vector3& c, float radius) const {
        for (const auto& p : planes) {
            if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        }
        return true;
    }
};

float MaxAxisScale(const Matrix4& m) {
    float s = 0;
    for (int c = 0; c < 3; ++c) {
        s = std::max(s,
                     std::sqrt(m.at(0, c) * m.at(0, c) + m.at(1, c) * m.at(1, c) + m.at(2, c) * m.at(2, c)));
    }
    return s;
}

} // namespace

bool GlMeshPass::Init(std::string& error) {
    mProgram = gl::LinkProgram(kVertex, kFragment, error);
    if (!mProgram) return false;
    mViewProjLoc = glGetUniformLocation(mProgram, "uViewProj");
    mLightDirLoc = glGetUniformLocation(mProgram, "uLightDir");
    mLightColorLoc = glGetUniformLocation(mProgram, "uLightColor");
    mAmbientLoc = glGetUniformLocation(mProgram, "uAmbient");
    mLitLoc = glGetUniformLocation(mProgram, "uLit");
    glGenBuffers(1, &mInstanceVbo);
    return true;
}

void GlMeshPass::Destroy() {
    for (auto& [mesh, g] : mMeshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    mMeshes.clear();
    if (mInstanceVbo) glDeleteBuffers(1, &mInstanceVbo);
    if (mProgram) glDeleteProgram(mProgram);
    mInstanceVbo = mProgram = 0;
}

GlMeshPass::GpuMesh& GlMeshPass::Upload(const Mesh& mesh) {
    auto it = mMeshes.find(&mesh);
    if (it != mMeshes.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glGenBuffers(1, &g.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return mMeshes.emplace(&mesh, g).first->second;
}

void GlMeshPass::Collect(const std::vector<MeshRenderer*>& renderers, const FrameView& view) {
    static const Material kDefault;
    const Frustum frustum(view.viewProjection);
    mItems.clear();
    for (const MeshRenderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        if ((view.cullingMask & (1u << (r->gameObject()->layer & 31))) == 0) continue;
        const MeshFilter* f = r->meshFilter();
        if (!f || !f->mesh()) continue;
        Matrix4 world = WorldMatrix(r->transform());
        Vector3 centre{world.m[12], world.m[13], world.m[14]};
        if (!frustum.Sees(centre, f->mesh()->boundsRadius * MaxAxisScale(world))) continue;
        const Material* m = r->drawMaterial() ? r->drawMaterial() : &kDefault;
        Color c = m->drawColor();
        const Shader* s = m->shader();
        Item item{f->mesh().get(), s->lighting == Shader::Lighting::Lit, s->transparent, 0, {}};
        std::memcpy(item.data, world.m, sizeof world.m);
        item.data[16] = c.r;
        item.data[17] = c.g;
        item.data[18] = c.b;
        item.data[19] = c.a;
        item.depth = Vector3::Dot(centre - view.cameraPosition, view.cameraForward);
        mItems.push_back(item);
    }
    std::stable_sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        if (a.lit != b.lit) return a.lit;
        return a.mesh < b.mesh;
    });
}

void GlMeshPass::Draw(const std::vector<MeshRenderer*>& renderers, const FrameView& view,
                      RenderStats& stats) {
    Collect(renderers, view);
    if (mItems.empty()) return;
    mStream.resize(mItems.size() * kFloatsPerInstance);
    for (size_t i = 0; i < mItems.size(); ++i) {
        std::memcpy(&mStream[i * kFloatsPerInstance], mItems[i].data, sizeof mItems[i].data);
    }
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mStream.size() * sizeof(float)), mStream.data(),
                 GL_STREAM_DRAW);

    glUseProgram(mProgram);
    glUniformMatrix4fv(mViewProjLoc, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(mLightDirLoc, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    glUniform3f(mLightColorLoc, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    glUniform3f(mAmbientLoc, view.ambient.r, view.ambient.g, view.ambient.b);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind with Cross(b - a, c - a) outwards; in this left-handed view that is
    // clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    size_t first = 0;
    for (size_t i = 1; i <= mItems.size(); ++i) {
        bool split = i == mItems.size() || mItems[i].mesh != mItems[first].mesh ||
                     mItems[i].lit != mItems[first].lit || mItems[i].transparent != mItems[first].transparent;
        if (!split) continue;
        DrawRun(first, i - first, stats);
        first = i;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

void GlMeshPass::DrawRun(size_t first, size_t count, RenderStats& stats) {
    const Item& head = mItems[first];
    if (head.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    glUniform1i(mLitLoc, head.lit ? 1 : 0);
    GpuMesh& g = Upload(*head.mesh);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    const size_t base = first * stride;
    for (GLuint a = 0; a < 5; ++a) {
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + a * 16));
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    stats.drawCalls += 1;
    stats.triangles += g.indexCount / 3 * static_cast<int>(count);
    stats.meshInstances += static_cast<int>(count);
}
