#pragma once
#include <cstdint>
#include <vector>

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/MonoBehaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector3.h"

class GameObject;
class Material;

// A mesh-explosion effect: Explode bursts its object's look (its box collider, or the box of its
// transform, drawn in the colour of the first MeshRenderer at or below it) into `pieceCount` small boxes that
// fly out and up, tumble, fall under gravity, bounce on the static ground below and fade out over the last
// `fadeTime` of their `lifetime`. The pieces live under a new scene root ("<name>_Burst") that
// runs on its own and destroys itself when they are gone, so the caller may hide the exploded
// object at once. Pieces are visual only (no colliders). The same seed gives the same burst.
class MeshExploder : public MonoBehaviour {
public:
    int pieceCount = 10;
    float speed = 4;         // metres per second, outwards and up
    float pieceSize = 0.35f; // fraction of the object's size
    float spin = 540;        // degrees per second, at most
    float lifetime = 1.2f;   // seconds of game time
    float fadeTime = 0.5f;   // the last seconds of the lifetime, opacity falling to 0
    float gravity = 9.81f;
    int seed = 1;

    // Bursts once; later calls do nothing and answer null. Null when the object is not in a scene.
    GameObject* Explode();
    bool hasExploded() const { return mExploded; }

private:
    bool mExploded = false;
};

// The running burst of a MeshExploder (on the "<name>_Burst" root). The root is only ever
// translated: the pieces move in its frame, their local poses read and written directly.
class MeshExplosion : public MonoBehaviour {
public:
    struct Piece {
        Ref<GameObject> object;
        Vector3 velocity;
        Vector3 spinAxis;
        float spinRate = 0; // degrees per second
        float halfHeight = 0;
        bool resting = false; // on the ground and stopped: no longer moved
        // The turn of one step, kept while the step's angle stays the same (frames of equal
        // length between bounces).
        Quaternion turn = Quaternion::identity();
        float turnAngle = 0;
    };

    void Update() override;

    std::vector<Piece> pieces;
    float groundY = -1e9f; // top of the static ground under the burst
    float gravity = 9.81f;
    float lifetime = 1.2f;
    float fadeTime = 0.5f;
    float age = 0;
    std::shared_ptr<Material> material; // shared by every piece: the fade writes it once

private:
    void StepPiece(Piece& p, float dt, float localGround) const;
    void Fade(float alpha) const;
};
