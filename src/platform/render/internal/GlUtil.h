#pragma once
#include <string>

// Small OpenGL helpers for the renderer's passes. Need a current GL context (see Gl.h).
namespace gl {

// A linked program from shader sources without their #version line (the build's own is put
// first); 0 with the compiler's log in `error`.
unsigned LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// An offscreen colour (RGBA8 texture) + depth target.
struct Target {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    // (Re)creates the target at this size; false when the driver refuses it.
    bool Ensure(int w, int h);
    void Destroy();
};

// A multisampled colour + depth target drawn into in place of a Target and resolved into one
// (renderbuffers only, as WebGL2 allows: the samples are averaged by a framebuffer blit).
struct MsaaTarget {
    unsigned fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0, samples = 0;
    // (Re)creates the target at this size with up to `samples` samples per pixel (the driver's
    // most when fewer); false when the driver has no multisampling or refuses the target.
    bool Ensure(int w, int h, int samples);
    // Averages the samples into `into`'s colour image, leaving the draw framebuffer bound to it.
    void ResolveInto(const Target& into) const;
    void Destroy();
};

// An offscreen depth-only target whose depth texture is read back with comparison (a
// sampler2DShadow, filtered across neighbouring texels); the shader treats look-ups outside it as lit.
struct DepthTarget {
    unsigned fbo = 0, depth = 0;
    int size = 0;
    // (Re)creates the square target at this size; false when the driver refuses it.
    bool Ensure(int size);
    void Destroy();
};

} // namespace gl
