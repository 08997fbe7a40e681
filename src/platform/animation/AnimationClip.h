#pragma once
#include <string>
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/LoadContext.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Reflected.h"
#include "platform/core/Vector3.h"

// One key of a position or scale curve: a value at a time in seconds.
struct VectorKey : Reflected {
    float t = 0;
    Vector3 v;
};

// One key of a rotation curve: Euler degrees [x, y, z] or a quaternion [x, y, z, w] in data.
struct RotationKey : Reflected {
    float t = 0;
    Quaternion v;
};

// One key of an object's active flag; it holds until the next key.
struct ActiveKey : Reflected {
    float t = 0;
    bool v = true;
};

// The curves of one bone, addressed by its child path from the animated object ("Pelvis/Spine";
// empty for the object itself). Values are local to the bone's parent. Keys are in time order.
struct BoneCurve : Reflected {
    std::string Path;
    std::vector<VectorKey> Position;
    std::vector<RotationKey> Rotation;
    std::vector<VectorKey> Scale;
    std::vector<ActiveKey> Active;
};

// The pose of one bone a clip or a blend produces.
struct BonePose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    bool active = true;
};

// Keyframed bone motion: positions and scales blend linearly between keys, rotations by slerp,
// active flags step. Loaded from "Animations/Clips/<name>.json":
//   { "Length": 1.2, "Loop": true,
//     "Curves": [ { "Path": "Pelvis/Spine", "Rotation": [ {"t": 0, "v": [0, 0, 0]}, {"t": 0.6, "v": [8, 0,
//     0]} ] } ] }
// Length defaults to the last key's time. A Relative clip keys offsets from each bone's rest
// pose (position added, rotation applied after the rest rotation, scale multiplied), so one clip
// fits rigs of different proportions; otherwise keys are the local values themselves.
// Shared, read-only once loaded.
class AnimationClip : public Asset {
public:
    enum Channel : unsigned { kPosition = 1, kRotation = 2, kScale = 4, kActive = 8 };

    float Length = 0; // seconds; a clip of length 0 is a still pose
    bool Loop = false;
    bool Relative = false;
    std::vector<BoneCurve> Curves;

    // Checks key order and fills in the length; false with the reason in the context.
    bool Prepare(LoadContext& ctx);
    // Seconds into the clip for a time since the state began: wrapped when looping, held at the
    // end otherwise.
    float ClipTime(float stateTime) const;
    // Writes the keyed channels of curve `curve` at clip time `t` into `pose`, which holds the
    // bone's rest pose on entry.
    void Sample(size_t curve, float t, BonePose& pose) const;
    // The channels curve `curve` keys (Channel bits).
    unsigned ChannelsOf(size_t curve) const;
};
