#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

// The shape an object draws: a built-in primitive by name ("Cube", "Sphere", "Capsule",
// "Cylinder", "Plane", "Quad"). An unknown name draws nothing; in a template it is a content
// error naming the file, the object and the field.
class MeshFilter : public Component {
public:
    std::string meshName() const { return mName; }
    void SetMeshName(std::string name);
    const std::shared_ptr<const Mesh>& mesh() const { return mMesh; }

private:
    std::string mName;
    std::shared_ptr<const Mesh> mMesh;
};
