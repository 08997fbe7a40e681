#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr float kPi = 3.14159265f;

// Adds a quad a-b-c-d (counter-clockwise seen from outside) with one normal.
void AddQuad(Mesh& m, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector3 n) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    // Cross(b - a, c - a) must follow n: pick the order that does.
    if (Vector3::Dot(Vector3::Cross(b - a, c - a), n) >= 0) {
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
        // Taken by the cube's +x face: b - a is (0,0,1) and c - a is (0,1,1), so their cross
        // product is (-1,0,0), against n.
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
}

// Each face has four vertices of its own, 24 in all, since a shared corner could hold only one
// normal.
Mesh MakeCube() {
    Mesh m;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-1.0f, 1.0f}) {
            Vector3 n, u, v;
            if (axis == 0) n = {s, 0, 0}, u = {0, 0, 1}, v = {0, 1, 0};
            if (axis == 1) n = {0, s, 0}, u = {1, 0, 0}, v = {0, 0, 1};
            if (axis == 2) n = {0, 0, s}, u = {1, 0, 0}, v = {0, 1, 0};
            Vector3 c = n * h;
            AddQuad(m, c - u * h - v * h, c + u * h - v * h, c + u * h + v * h, c - u * h + v * h, n);
        }
    }
    return m;
}

// Adds a triangle wound so that its face normal follows its vertex normals.
void AddOutwardTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
    const auto& va = m.vertices[a];
    const auto& vb = m.vertices[b];
    const auto& vc = m.vertices[c];
    Vector3 face = Vector3::Cross(vb.position - va.position, vc.position - va.position);
    // Reordering the indices is enough; the vertices stay as they are. A triangle without area
    // gives 0 and keeps its order.
    if (Vector3::Dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    m.indices.insert(m.indices.end(), {a, b, c});
}

// A surface of revolution about y: rings from bottom to top, each (radius, y, normal).
struct Ring {
    float radius, y, ny, nr; // normal = (nr * cos, ny, nr * sin)
};

// Needs at least two rings, as the v coordinate divides by rings.size() - 1.
void AddLathe(Mesh& m, const std::vector<Ring>& rings, int segments) {
    auto base = static_cast<uint32_t>(m.vertices.size());
    for (size_t r = 0; r < rings.size(); ++r) {
        // One vertex more than segments: the last repeats the first position with u = 1, so the
        // texture does not run backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float a = 2 * kPi * s / segments;
            float c = std::cos(a), sn = std::sin(a);
            Vector3 p{rings[r].radius * c, rings[r].y, rings[r].radius * sn};
            Vector3 n{rings[r].nr * c, rings[r].ny, rings[r].nr * sn};
            m.vertices.push_back({p, n.normalized(), {float(s) / segments, float(r) / (rings.size() - 1)}});
        }
    }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // Here a and b lie on the lower ring, c and d above them. With 24 segments the stride
            // is 25, so r = 1, s = 2 gives a = base + 27, b = base + 28, c = base + 52, d = base +
            // 53.
            uint32_t a = base + r * stride + s, b = a + 1, c = a + stride, d = c + 1;
            // A ring of radius 0 is a pole: its quads fold into one triangle.
            if (rings[r].radius > 0) AddOutwardTriangle(m, a, c, b);
            if (rings[r + 1].radius > 0) AddOutwardTriangle(m, b, c, d);
        }
    }
}

// The rim has its own vertices with a vertical normal, so a side wall meeting it keeps a sharp
// edge in the lighting.
void AddDisc(Mesh& m, float y, float radius, float ny, int segments) {
    auto centre = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = 2 * kPi * s / segments;
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)},
                              {0, ny, 0},
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
        uint32_t a = centre + 1 + s, b = a + 1;
        AddOutwardTriangle(m, centre, a, b);
    }
}

// Half spheres of radius r centred at y = yLow (bottom cap) and yHigh (top cap), joined by a
// straight side; a sphere when both centres coincide.
Mesh MakeRounded(float r, float yLow, float yHigh, int segments, int capRings) {
    Mesh m;
    std::vector<Ring> rings;
    for (int i = 0; i <= capRings; ++i) {
        float t = -kPi / 2 + (kPi / 2) * i / capRings;
        rings.push_back({r * std::cos(t), yLow + r * std::sin(t), std::sin(t), std::cos(t)});
    }
    // For a sphere the bottom cap already ends on the equator, so the top starts one ring later;
    // eight cap rings give 9 + 8 = 17. A capsule keeps both equators, and the band between them is
    // its straight side.
    for (int i = (yHigh > yLow ? 0 : 1); i <= capRings; ++i) {
        float t = (kPi / 2) * i / capRings;
        rings.push_back({r * std::cos(t), yHigh + r * std::sin(t), std::sin(t), std::cos(t)});
    }
    // The cosine at a pole may miss 0 by rounding; an exact 0 lets AddLathe see the pole and skip
    // the empty triangles.
    rings.front().radius = 0;
    rings.back().radius = 0;
    AddLathe(m, rings, segments);
    return m;
}

Mesh MakeCylinder() {
    Mesh m;
    const int seg = 32;
    AddLathe(m, {{0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}}, seg);
    AddDisc(m, 1, 0.5f, 1, seg);
    AddDisc(m, -1, 0.5f, -1, seg);
    return m;
}

Mesh MakePlane() {
    Mesh m;
    // Ten by ten cells, as lit geometry looks better with a few vertices across a floor.
    for (int i = 0; i < 10; ++i) {
        for (int j = 0; j < 10; ++j) {
            float x0 = -5.0f + i, z0 = -5.0f + j;
            // The uv runs from 0 to 1 over each cell, not over the whole plane.
            AddQuad(m, {x0, 0, z0}, {x0 + 1, 0, z0}, {x0 + 1, 0, z0 + 1}, {x0, 0, z0 + 1}, Vector3::up());
        }
    }
    return m;
}

Mesh MakeQuad() {
    Mesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, Vector3::back());
    return m;
}

std::map<std::string, std::shared_ptr<const Mesh>> BuildAll() {
    std::map<std::string, std::shared_ptr<const Mesh>> all;
    auto put = [&](const char* name, Mesh m) {
        m.name = name;
        for (const auto& v : m.vertices)
            m.boundsRadius = std::max(m.boundsRadius, v.position.magnitude());
        all[name] = std::make_shared<const Mesh>(std::move(m));
    };
    put("Cube", MakeCube());
    // Enough segments that no facet shows on a head or a limb filling a good part of a
    // 540 x 960 view; the normals smooth what is left.
    put("Sphere", MakeRounded(0.5f, 0, 0, 28, 10));
    put("Capsule", MakeRounded(0.5f, -0.5f, 0.5f, 28, 7));
    put("Cylinder", MakeCylinder());
    put("Plane", MakePlane());
    put("Quad", MakeQuad());
    return all;
}

const std::map<std::string, std::shared_ptr<const Mesh>>& All() {
    static const auto all = BuildAll();
    return all;
}

} // namespace

std::shared_ptr<const Mesh> Mesh::Primitive(const std::string& name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second;
}

const std::vector<std::string>& Mesh::PrimitiveNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // The map is sorted, so the names come in alphabetical order.
        for (const auto& [k, v] : All())
            n.push_back(k);
        return n;
    }();
    return names;
}
