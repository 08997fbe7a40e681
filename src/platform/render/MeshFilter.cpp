#include "platform/render/MeshFilter.h"

#include <fmt/format.h>

#include "platform/core/LoadContext.h"
#include "platform/core/Reflect.h"

KL_REGISTER(MeshFilter, Component) {
    t.Property("mesh", &MeshFilter::meshName, &MeshFilter::SetMeshName);
    // A template that names a mesh there is none of would draw nothing where something was meant.
    t.Check([](const MeshFilter& f, LoadContext& ctx) {
        if (f.mesh() || f.meshName().empty()) return true;
        ctx.field = "mesh";
        return ctx.Fail(fmt::format("no mesh named '{}'", f.meshName()));
    });
}

void MeshFilter::SetMeshName(std::string name) {
    mName = std::move(name);
    mMesh = Mesh::Primitive(mName);
}
