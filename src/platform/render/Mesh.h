#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangle geometry kept on the CPU; the renderer uploads it once. Triangles wind so that
// Cross(b - a, c - a) points out of the surface.
class Mesh {
public:
    std::string name;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;
    float boundsRadius = 0; // of the sphere about the local origin that holds every vertex

    int triangleCount() const { return static_cast<int>(indices.size() / 3); }

    // The built-in shapes by name: "Cube" (1 m, centred), "Sphere" (1 m across), "Capsule" and
    // "Cylinder" (2 m tall along y, 1 m across), "Plane" (10 m square in x-z, facing up),
    // "Quad" (1 m square in x-y, facing -z). None for another name.
    static std::shared_ptr<const Mesh> Primitive(const std::string& name);
    static const std::vector<std::string>& PrimitiveNames();
};
