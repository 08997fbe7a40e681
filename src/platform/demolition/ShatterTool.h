#pragma once
#include <memory>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class GameObject;

// Pre-cuts its object into pieces: the object's box (its BoxCollider, or the unit box) is split
// by random planes into `pieceCount` convex boxes. Fragment builds them under a new object
// beside this one ("<name>_root", unit scale, this object's local pose): each piece has a box
// collider, a ShatterFragment naming its cut faces, and copies of this object's visual
// components (the types listed in `copyComponents`, copied through their data fields). The
// same seed always gives the same pieces.
class ShatterTool : public MonoBehaviour {
public:
    int pieceCount = 8;
    int seed = 1;
    std::vector<std::string> copyComponents{"MeshFilter", "MeshRenderer"};

    void SetInnerMaterial(std::shared_ptr<Asset> material) { mInnerMaterial = std::move(material); }
    const std::shared_ptr<Asset>& innerMaterial() const { return mInnerMaterial; }
    // Cuts once; later calls answer the same root. Null when the object has no parent scene.
    GameObject* Fragment();
    GameObject* fragmentRoot() const { return mRoot.Get(); }

    struct Piece {
        Vector3 min, max; // in the object's box frame
        int innerFaces = 0;
    };
    // The cut itself: a box split into `count` pieces, deterministic in `seed`.
    static std::vector<Piece> Cut(const Vector3& min, const Vector3& max, int count, uint32_t seed);

private:
    void CopyVisuals(GameObject* piece) const;

    std::shared_ptr<Asset> mInnerMaterial;
    Ref<GameObject> mRoot;
};
