/*
 * Lists enabled renderers with the render module and manages the choice between a shared material
 * and a private copy.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/RenderModule.h"

KL_REGISTER(MeshRenderer, MonoBehaviour) {
    t.Property("material", &MeshRenderer::sharedMaterial, &MeshRenderer::SetSharedMaterial);
    t.Field("castShadows", &MeshRenderer::castShadows);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    mShared = std::move(material);
    // Without this the old copy would still win in drawMaterial().
    mOwn = nullptr;
}

std::shared_ptr<Material> MeshRenderer::material() {
    if (mOwn) return mOwn;
    // The copy is a snapshot: later changes to the shared material do not reach it.
    mOwn = mShared ? std::make_shared<Material>(*mShared) : std::make_shared<Material>();
    mOwn->path = (mShared ? mShared->path : std::string("Default")) + " (Instance)";
    return mOwn;
}

MeshFilter* MeshRenderer::meshFilter() const {
    // Looked up on each call, not cached; callers must expect null when the object has no
    // MeshFilter.
    return GetComponent<MeshFilter>();
}

void MeshRenderer::OnEnable() {
    if (auto* r = RenderModule::Get()) r->renderers.Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* r = RenderModule::Get()) r->renderers.Remove(this);
}
