#pragma once
#include <memory>

#include "platform/core/Asset.h"
#include "platform/core/MonoBehaviour.h"

// Marks one piece cut by a ShatterTool: which of its six box faces are cut faces (inside the
// original object) and the material those faces are drawn with.
class ShatterFragment : public MonoBehaviour {
public:
    // Bits by face: 1 -x, 2 +x, 4 -y, 8 +y, 16 -z, 32 +z.
    int innerFaces = 0;
    std::shared_ptr<Asset> innerMaterial;

    bool IsInnerFace(int face) const { return (innerFaces >> face) & 1; }
};
