#include "platform/render/MeshFilter.h"

#include <fmt/format.h>

#include "platform/core/LoadContext.h"
#include "platform/core/Reflect.h"

KL_REGISTER(MeshFilter, Component) {
    t.Property("mesh", &MeshFilter::meshName, &MeshFilter::SetMeshName);
    // A template naming a mesh the engine does not have is a content error, not an empty shape.
    t.Check([](const MeshFilter& m, LoadContext& ctx) {
        if (m.meshName().empty() || m.mesh()) return true;
        ctx.field = "mesh";
        return ctx.Fail(fmt::format("unknown mesh '{}'", m.meshName()));
    });
}

void MeshFilter::SetMeshName(std::string name) {
    mName = std::move(name);
    mMesh = Mesh::Primitive(mName);
}
