/*
 * Resolves a mesh name to a shared built-in mesh; an unknown name is kept but clears the mesh, and
 * an empty one does so silently.
 */
#include "platform/render/MeshFilter.h"

#include "platform/core/Debug.h"
#include "platform/core/Reflect.h"

KL_REGISTER(MeshFilter, Component) {
    t.Property("mesh", &MeshFilter::meshName, &MeshFilter::SetMeshName);
}

void MeshFilter::SetMeshName(std::string name) {
    mName = std::move(name);
    mMesh = Mesh::Primitive(mName);
    if (!mMesh && !mName.empty()) Debug::LogWarning("Unknown mesh '{}': nothing is drawn", mName);
}
