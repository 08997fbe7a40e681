#pragma once
#include <memory>

#include "platform/core/MonoBehaviour.h"
#include "platform/render/Material.h"

class MeshFilter;

// Draws its object's MeshFilter with a material while enabled and active. The shared
// material (data field "material") is the asset every renderer naming it draws with;
// material() gives this renderer its own copy on first use, so changing it touches only this
// object (a dead enemy turning grey). Drawn in the sun's shadow map unless castShadows is off.
class MeshRenderer final : public MonoBehaviour {
public:
    // Whether it darkens what lies behind it in the sun's light (opaque materials only, and
    // alpha-blended ones while mostly opaque).
    bool castShadows = true;

    std::shared_ptr<Material> sharedMaterial() const { return mShared; }
    // Drops the own copy: the renderer draws the new shared material again.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material, copied from the shared one on first use (a default
    // "Standard" material when there is none).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material) { mOwn = std::move(material); }
    bool hasOwnMaterial() const { return mOwn != nullptr; }
    // What draws: the own copy when there is one, else the shared material (may be null).
    const Material* drawMaterial() const { return mOwn ? mOwn.get() : mShared.get(); }

    MeshFilter* meshFilter() const;

    void OnEnable() override;
    void OnDisable() override;

    int renderSlot = -1; // its place in the render module's list while enabled

private:
    std::shared_ptr<Material> mShared;
    std::shared_ptr<Material> mOwn;
};
