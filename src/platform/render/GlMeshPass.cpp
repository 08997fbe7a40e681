/*
 * Draws meshes instanced, first as depth into a shadow map and then shaded into the view. Gather
 * turns the renderers into a flat list of drawables; ListShadowCasters and Draw each cull that
 * list into mItems, sorted so that equal meshes lie side by side. Stream copies the instance data
 * in that order, and DrawRuns issues one draw call for each stretch of items sharing mesh and
 * state. Since both passes share mItems and the instance buffer, DrawShadowCasters has to follow
 * its ListShadowCasters before Draw refills them.
 */
#include "platform/render/internal/GlMeshPass.h"

#include "platform/render/internal/Gl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/internal/GlUtil.h"

namespace {

// Locations 3 to 7 advance once per instance: four matrix columns and a colour. As an example of
// the cofactor step, a scale of (2, 1, 1) has the cofactor diagonal (1, 2, 2), so the normal (1,
// 1, 0) becomes (1, 2, 0) before normalizing: it leans away from the stretched axis, as the
// surface does.
const char* kVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uShadowViewProj;
uniform float uNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The normal through the cofactor matrix (the inverse transpose up to its determinant), so
    // a sphere squashed into a head or a limb keeps normals square to its surface; a mirroring
    // matrix turns them back out.
    mat3 m = mat3(model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float side = dot(m[0], cofactor[0]) < 0.0 ? -1.0 : 1.0;
    vec3 n = normalize(cofactor * aNormal) * side;
    vWorld = world.xyz;
    vNormal = n;
    vColor = aColor;
    // Looked up a little off the surface along its normal, so a face does not shade itself.
    vShadow = (uShadowViewProj * vec4(world.xyz + n * uNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * world;
}
)";

// Lambert from the sun with the meshes' own normals (smooth across curved shapes, one per face
// on boxes), dimmed where the shadow map says it is blocked, over a sky-to-ground hemisphere
// ambient; then the distance fog. A flat floor stays one even colour.
const char* kFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec3 vShadow;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform int uLit;
uniform int uShadows;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel; // one texel of the map, in its coordinates
uniform float uShadowStrength;
uniform vec4 uShadowSphere;
uniform vec3 uCamera;
uniform vec3 uFogColor;
uniform vec2 uFogRange; // start, 1 / (end - start); 0 for no fog
out vec4 oColor;
vec4 Fogged(vec3 rgb, float alpha) {
    float f = clamp((length(vWorld - uCamera) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    return vec4(mix(rgb, uFogColor, f), alpha);
}
float SunVisible() {
    if (uShadows == 0 || vShadow.z >= 1.0) return 1.0;
    if (any(lessThan(vShadow.xy, vec2(0.0))) || any(greaterThan(vShadow.xy, vec2(1.0)))) return 1.0;
    // Four comparisons on a 2 x 2 grid a texel apart, each filtered by the sampler over its
    // four nearest texels: a soft edge three texels wide with no stair steps, at a cost a
    // software renderer (and a phone) can carry.
    vec2 d = vec2(uShadowTexel);
    float lit = texture(uShadowMap, vec3(vShadow.xy + vec2(-d.x, -d.y), vShadow.z)) +
                texture(uShadowMap, vec3(vShadow.xy + vec2(d.x, -d.y), vShadow.z)) +
                texture(uShadowMap, vec3(vShadow.xy + vec2(-d.x, d.y), vShadow.z)) +
                texture(uShadowMap, vec3(vShadow.xy + vec2(d.x, d.y), vShadow.z));
    lit *= 0.25;
    float rim = smoothstep(0.85, 1.0, length(vWorld - uShadowSphere.xyz) / uShadowSphere.w);
    return mix(lit, 1.0, rim);
}
void main() {
    if (uLit == 0) { oColor = Fogged(vColor.rgb, vColor.a); return; }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDir), 0.0);
    if (diffuse > 0.0) diffuse *= 1.0 - uShadowStrength * (1.0 - SunVisible());
    vec3 ambient = mix(uGround, uSky, 0.5 + 0.5 * n.y);
    oColor = Fogged(vColor.rgb * (ambient + uLightColor * diffuse), vColor.a);
}
)";

// Uses the same attribute locations as the shading program, so one vertex array per mesh serves
// both. The normal and colour are simply not read.
const char* kDepthVertex = R"(layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProj;
void main() {
    gl_Position = uViewProj * (mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0));
    // Casters nearer the light than the box are flattened onto its near face rather than
    // clipped away (depth clamping, which the subset lacks, done here; the box is orthographic).
    gl_Position.z = max(gl_Position.z, -gl_Position.w);
}
)";

// No colour output: the pass only needs the depth that rasterization writes by itself.
const char* kDepthFragment = R"(void main() {}
)";

// Texture unit of the shadow map (unit 0 belongs to the other passes' images).
constexpr int kShadowUnit = 1;
// Alpha-blended renderers at least this opaque still cast a shadow.
constexpr float kCastAlpha = 0.5f;
// Receiver offset along the normal and caster depth offset, in shadow-map texels: enough that
// lit floors show no self-shadowing pattern, small enough that an object's shadow starts at
// its foot.
constexpr float kNormalOffsetTexels = 2.5f;
// Multiplies a polygon's depth slope in glPolygonOffset, so faces the light grazes are pushed back
// furthest; the constant below covers faces square to the light.
constexpr float kSlopeOffset = 1.5f;
constexpr float kConstantOffset = 2.0f;

// The world matrix through the parent chain (keeps a parent's non-uniform scale exact).
Matrix4 WorldMatrix(const Transform* t) {
    // The recursion ends at the root. The parent's matrix stands on the left, so the local
    // transform applies to a vertex first. Nothing is cached: the cost grows with the depth of the
    // hierarchy.
    Matrix4 local = Matrix4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const Transform* p = t->parent();
    return p ? WorldMatrix(p) * local : local;
}

// The six planes of the view volume (normals inwards) from the clip matrix.
struct Frustum {
    // Each plane is (a, b, c, d), scaled so that a*x + b*y + c*z + d is the signed distance of a
    // world point, positive inside.
    float planes[6][4];
    explicit Frustum(const Matrix4& vp) {
        for (int i = 0; i < 6; ++i) {
            // Planes come in pairs per axis: i = 0 gives w + x >= 0, i = 1 gives w - x >= 0, and i
            // = 4 and 5 do the same for z.
            int axis = i / 2;
            float sign = (i % 2 == 0) ? 1.0f : -1.0f;
            float len = 0;
            for (int c = 0; c < 4; ++c)
                planes[i][c] = vp.at(3, c) + sign * vp.at(axis, c);
            // Dividing by the normal's length makes distances comparable with a sphere's radius. A
            // zero length divides by 1 instead, which avoids infinities.
            len = std::sqrt(planes[i][0] * planes[i][0] + planes[i][1] * planes[i][1] +
                            planes[i][2] * planes[i][2]);
            for (float& v : planes[i])
                v /= (len > 0 ? len : 1.0f);
        }
    }
    bool Sees(const Vector3& c, float radius) const { return SeesExcept(c, radius, -1); }
    // Inside every plane but the near one: what lies between the light and the box still
    // casts into it.
    bool SeesBeyondNear(const Vector3& c, float radius) const { return SeesExcept(c, radius, kNear); }

private:
    static constexpr int kNear = 4; // the plane w + z >= 0
    // Rejects a sphere only when it lies wholly behind one plane: at distance -1.5 a radius of 2
    // stays and a radius of 1 goes. A sphere just outside a corner may pass, which costs a
    // needless draw but loses nothing visible. Passing -1 as skipped tests all six planes.
    bool SeesExcept(const Vector3& c, float radius, int skipped) const {
        for (int i = 0; i < 6; ++i) {
            const float* p = planes[i];
            if (i != skipped && p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius) return false;
        }
        return true;
    }
};

// The length of the longest of the three axis columns: a scale of (1, 3, 2) gives 3, however the
// object is rotated.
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
    // If this second program fails, the first stays in mProgram, where Destroy can free it.
    mDepthProgram = gl::LinkProgram(kDepthVertex, kDepthFragment, error);
    if (!mDepthProgram) return false;
    mViewProjLoc = glGetUniformLocation(mProgram, "uViewProj");
    mLightDirLoc = glGetUniformLocation(mProgram, "uLightDir");
    mLightColorLoc = glGetUniformLocation(mProgram, "uLightColor");
    mSkyLoc = glGetUniformLocation(mProgram, "uSky");
    mGroundLoc = glGetUniformLocation(mProgram, "uGround");
    mLitLoc = glGetUniformLocation(mProgram, "uLit");
    mShadowsLoc = glGetUniformLocation(mProgram, "uShadows");
    mShadowViewProjLoc = glGetUniformLocation(mProgram, "uShadowViewProj");
    mShadowMapLoc = glGetUniformLocation(mProgram, "uShadowMap");
    mShadowStrengthLoc = glGetUniformLocation(mProgram, "uShadowStrength");
    mShadowTexelLoc = glGetUniformLocation(mProgram, "uShadowTexel");
    mShadowSphereLoc = glGetUniformLocation(mProgram, "uShadowSphere");
    mNormalOffsetLoc = glGetUniformLocation(mProgram, "uNormalOffset");
    mCameraLoc = glGetUniformLocation(mProgram, "uCamera");
    mFogColorLoc = glGetUniformLocation(mProgram, "uFogColor");
    mFogRangeLoc = glGetUniformLocation(mProgram, "uFogRange");
    mDepthViewProjLoc = glGetUniformLocation(mDepthProgram, "uViewProj");
    // Only the name is made here; Stream gives the buffer its storage.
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
    if (mDepthProgram) glDeleteProgram(mDepthProgram);
    mInstanceVbo = mProgram = mDepthProgram = 0;
}

// Buffers are cached by the mesh's address and filled once, so later changes to the mesh's
// vertices or indices are not picked up. Forget has to be called before a mesh is freed, or a new
// mesh at the same address would be drawn with the old buffers.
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
    // The index buffer binding belongs to the vertex array, so it is made while that array is
    // bound, and DrawRun need not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    // Only the enabling and the once-per-instance step are fixed here. The pointers are set in
    // DrawRun, because each run starts at another place in the instance buffer.
    for (GLuint a = 3; a <= 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return mMeshes.emplace(&mesh, g).first->second;
}

// Builds the list both passes cull from, so it runs before either of them. Drawables hold plain
// mesh pointers, so a mesh has to outlive the list or be taken out through Forget.
void GlMeshPass::Gather(const std::vector<MeshRenderer*>& renderers, uint32_t cullingMask) {
    static const Material kDefault;
    mDrawables.clear();
    for (const MeshRenderer* r : renderers) {
        if (!r->isActiveAndEnabled()) continue;
        // The mask by 31 keeps the shift within 32 bits: layer 8 tests bit 8, and layer 33 would
        // wrap to bit 1.
        if ((cullingMask & (1u << (r->gameObject()->layer & 31))) == 0) continue;
        const MeshFilter* f = r->meshFilter();
        if (!f || !f->mesh()) continue;
        const Matrix4 world = WorldMatrix(r->transform());
        const Material* m = r->drawMaterial() ? r->drawMaterial() : &kDefault;
        const Color c = m->drawColor();
        const Shader* s = m->shader();
        Drawable& d = mDrawables.emplace_back();
        d.mesh = f->mesh().get();
        d.lit = s->lighting == Shader::Lighting::Lit;
        d.transparent = s->transparent;
        // Opaque materials cast whatever their alpha; a transparent one casts at alpha 0.5 but not
        // at 0.49.
        d.castsShadow = r->castShadows && (!s->transparent || c.a >= kCastAlpha);
        // The translation column is where the mesh's origin lands, so boundsRadius has to be
        // measured from that origin and not from the middle of the vertices.
        d.centre = {world.m[12], world.m[13], world.m[14]};
        // A mesh radius of 0.5 under a scale of (1, 4, 1) becomes 2: generous across the short
        // axes, but never too small for the long one.
        d.radius = f->mesh()->boundsRadius * MaxAxisScale(world);
        // The matrix and then the colour, in the order attributes 3 to 7 read them.
        std::memcpy(d.data, world.m, sizeof world.m);
        d.data[16] = c.r;
        d.data[17] = c.g;
        d.data[18] = c.b;
        d.data[19] = c.a;
    }
}

// Replaces the gathered list with two copies of the mesh at the world's origin, one opaque and one
// half transparent, so that a following Draw goes through both the opaque and the blended state.
// Both cast shadows. The real scene needs a new Gather afterwards.
void GlMeshPass::GatherWarmUp(const Mesh& mesh) {
    mDrawables.clear();
    for (float alpha : {1.0f, 0.5f}) {
        Drawable& d = mDrawables.emplace_back();
        d.mesh = &mesh;
        d.lit = true;
        d.transparent = alpha < 1.0f;
        d.castsShadow = true;
        d.centre = {0, 0, 0};
        d.radius = mesh.boundsRadius;
        std::memcpy(d.data, Matrix4::Identity().m, sizeof(float) * 16);
        d.data[16] = d.data[17] = d.data[18] = 0.5f;
        d.data[19] = alpha;
    }
}

// The lists are cleared even for a mesh that was never uploaded, since a drawable may still point
// to it. The shadow key goes too: it contains mesh addresses, and a new mesh at a reused address
// could otherwise match it and leave an outdated shadow map in use. Gather has to run again before
// the next pass.
void GlMeshPass::Forget(const Mesh& mesh) {
    mDrawables.clear();
    mItems.clear();
    mShadowKey.clear();
    auto it = mMeshes.find(&mesh);
    if (it == mMeshes.end()) return;
    glDeleteVertexArrays(1, &it->second.vao);
    glDeleteBuffers(1, &it->second.vbo);
    glDeleteBuffers(1, &it->second.ibo);
    mMeshes.erase(it);
}

// Copies instance data in the order of mItems, so a run of neighbouring items is one unbroken
// block in the buffer. Each call replaces the buffer's whole contents, so it belongs right before
// the draws that read it.
void GlMeshPass::Stream() {
    mStream.resize(mItems.size() * kFloatsPerInstance);
    for (size_t i = 0; i < mItems.size(); ++i) {
        std::memcpy(&mStream[i * kFloatsPerInstance], mDrawables[mItems[i].drawable].data,
                    sizeof(float) * kFloatsPerInstance);
    }
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mStream.size() * sizeof(float)), mStream.data(),
                 GL_STREAM_DRAW);
}

// Returns false when the map would come out the same as last time, so the caller can keep it. The
// new key is stored before anything is drawn, so after true the caller has to redraw the map. True
// also comes back when the last caster has left: the list is then empty, yet the old map is out of
// date.
bool GlMeshPass::ListShadowCasters(const Matrix4& lightViewProjection, unsigned target) {
    const Frustum box(lightViewProjection);
    mItems.clear();
    for (uint32_t i = 0; i < mDrawables.size(); ++i) {
        const Drawable& d = mDrawables[i];
        if (!d.castsShadow || !box.SeesBeyondNear(d.centre, d.radius)) continue;
        // Lit, transparent and depth get fixed values, so runs in the depth pass split on the mesh
        // alone.
        mItems.push_back({d.mesh, i, false, false, 0});
    }
    std::sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.drawable < b.drawable;
    });
    // What the map shows: the target, the light's box and every caster's mesh and matrix.
    mShadowKeyNext.clear();
    auto put = [&](const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        mShadowKeyNext.insert(mShadowKeyNext.end(), b, b + n);
    };
    put(&target, sizeof target);
    put(lightViewProjection.m, sizeof lightViewProjection.m);
    for (const Item& it : mItems) {
        put(&it.mesh, sizeof it.mesh);
        // Only the matrix counts, not the colour, which the depth pass ignores. An alpha change
        // that crosses the casting limit still shows, because it alters the list of casters
        // itself.
        put(mDrawables[it.drawable].data, sizeof(float) * 16);
    }
    // The full bytes are compared, not a hash, so two different scenes cannot be mistaken for each
    // other. A mere change in gathering order may cost a redraw but gives no wrong map.
    if (mShadowKeyNext == mShadowKey) return false;
    // Swapping keeps the storage of both vectors for the next frame.
    std::swap(mShadowKey, mShadowKeyNext);
    return true;
}

// Draws into whatever depth target is bound; binding and clearing it are left to the caller, also
// when there are no casters and this returns at once.
void GlMeshPass::DrawShadowCasters(const Matrix4& lightViewProjection, RenderStats& stats) {
    if (mItems.empty()) return;
    Stream();
    glUseProgram(mDepthProgram);
    glUniformMatrix4fv(mDepthViewProjLoc, 1, GL_FALSE, lightViewProjection.m);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Both sides cast, so an open plane shades too.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kSlopeOffset, kConstantOffset);
    DrawRuns(false, stats);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
}

// Culls and sorts what Gather collected, uploads it and draws it shaded. A zero shadow map or size
// turns shadows off even when the view asks for them.
void GlMeshPass::Draw(const FrameView& view, unsigned shadowMap, int shadowMapSize, RenderStats& stats) {
    const Frustum frustum(view.viewProjection);
    mItems.clear();
    for (uint32_t i = 0; i < mDrawables.size(); ++i) {
        const Drawable& d = mDrawables[i];
        if (!frustum.Sees(d.centre, d.radius)) continue;
        // The depth is the distance along the camera's forward axis, not the straight-line
        // distance.
        mItems.push_back({d.mesh, i, d.lit, d.transparent,
                          Vector3::Dot(d.centre - view.cameraPosition, view.cameraForward)});
    }
    if (mItems.empty()) return;
    // A total order (ties by gathering order), so no stable sort and its scratch buffer.
    std::sort(mItems.begin(), mItems.end(), [](const Item& a, const Item& b) {
        // Opaque items come first, so blended ones are tested against finished depth. Blended ones
        // go from far to near, 9 metres before 4, and only equal depths fall through to the mesh.
        // Opaque items group by lighting and mesh instead: meshes A, B, A become A, A, B, two draw
        // calls rather than three.
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent && a.depth != b.depth) return a.depth > b.depth;
        if (a.lit != b.lit) return a.lit;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return a.drawable < b.drawable;
    });
    Stream();

    glUseProgram(mProgram);
    glUniformMatrix4fv(mViewProjLoc, 1, GL_FALSE, view.viewProjection.m);
    glUniform3f(mLightDirLoc, view.lightDirection.x, view.lightDirection.y, view.lightDirection.z);
    glUniform3f(mLightColorLoc, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    glUniform3f(mSkyLoc, view.ambientSky.r, view.ambientSky.g, view.ambientSky.b);
    glUniform3f(mGroundLoc, view.ambientGround.r, view.ambientGround.g, view.ambientGround.b);
    glUniform3f(mCameraLoc, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform3f(mFogColorLoc, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    const bool fog = view.fogEnd > view.fogStart;
    // The shader gets the inverse of the fog's length: from 10 to 60 it is 0.02, so a fragment 35
    // away is half fogged. Zero makes the fog factor 0 at every distance.
    glUniform2f(mFogRangeLoc, fog ? view.fogStart : 0.0f, fog ? 1.0f / (view.fogEnd - view.fogStart) : 0.0f);
    const bool shadows = view.shadows && shadowMap && shadowMapSize > 0;
    glUniform1i(mShadowsLoc, shadows ? 1 : 0);
    glUniform1i(mShadowMapLoc, kShadowUnit);
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap : 0);
    // Back to unit 0, where the other passes bind their images.
    glActiveTexture(GL_TEXTURE0);
    // Without shadows these uniforms keep old values. That does no harm: the fragment shader
    // checks uShadows before it uses the shadow coordinates or the map.
    if (shadows) {
        glUniformMatrix4fv(mShadowViewProjLoc, 1, GL_FALSE, view.shadowViewProjection.m);
        glUniform1f(mShadowStrengthLoc, view.shadowStrength);
        glUniform1f(mShadowTexelLoc, 1.0f / static_cast<float>(shadowMapSize));
        glUniform4f(mShadowSphereLoc, view.shadowCentre.x, view.shadowCentre.y, view.shadowCentre.z,
                    view.shadowRadius);
        // Turns texels into world units: a texel of 0.02 metres gives an offset of 0.05.
        glUniform1f(mNormalOffsetLoc, view.shadowTexelSize * kNormalOffsetTexels);
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Our meshes wind with Cross(b - a, c - a) outwards; in this left-handed view that is
    // clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawRuns(true, stats);
    // Blended runs leave depth writes off and blending on. Depth writes have to come back, since
    // glClear obeys the depth mask and would otherwise leave the old depth in place.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Cuts the sorted list into runs of equal mesh, lighting and transparency. The loop goes one step
// past the last item so that the final run is closed by the same branch; the size test comes first
// and keeps that step from reading beyond the end. Meshes A, A, B, B, B give the runs (0, 2) and
// (2, 3) as first and count.
void GlMeshPass::DrawRuns(bool shading, RenderStats& stats) {
    size_t first = 0;
    for (size_t i = 1; i <= mItems.size(); ++i) {
        bool split = i == mItems.size() || mItems[i].mesh != mItems[first].mesh ||
                     mItems[i].lit != mItems[first].lit || mItems[i].transparent != mItems[first].transparent;
        if (!split) continue;
        DrawRun(first, i - first, shading, stats);
        first = i;
    }
}

void GlMeshPass::DrawRun(size_t first, size_t count, bool shading, RenderStats& stats) {
    const Item& head = mItems[first];
    // This state is not undone after the run. That works because Draw sorts transparent items
    // last, so no opaque run follows.
    if (shading && head.transparent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    if (shading) glUniform1i(mLitLoc, head.lit ? 1 : 0);
    // A mesh met for the first time is uploaded here. Upload leaves no vertex array bound, so the
    // bind has to come after it.
    GpuMesh& g = Upload(*head.mesh);
    glBindVertexArray(g.vao);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the instance
    // buffer has to be bound before the loop.
    glBindBuffer(GL_ARRAY_BUFFER, mInstanceVbo);
    const GLsizei stride = kFloatsPerInstance * sizeof(float);
    // The draw call counts instances from 0, so the run's start goes into the attribute pointers.
    // With 20 floats, or 80 bytes, per instance, a run starting at item 3 has its matrix at byte
    // 240 and its colour at 304.
    const size_t base = first * stride;
    for (GLuint a = 0; a < 5; ++a) {
        glVertexAttribPointer(3 + a, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + a * 16));
    }
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(count));
    stats.drawCalls += 1;
    // A mesh with 36 indices drawn 4 times counts as 48 triangles.
    stats.triangles += g.indexCount / 3 * static_cast<int>(count);
    if (shading)
        stats.meshInstances += static_cast<int>(count);
    else
        stats.shadowCasters += static_cast<int>(count);
}
