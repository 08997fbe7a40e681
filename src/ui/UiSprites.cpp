/*
 * Sets an image's visibility from each load, so one hidden by a missing picture shows again when a
 * later path succeeds.
 */
#include "ui/UiSprites.h"

#include "framework/ResourceManager.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"

void UiSprites::Put(Image* pImage, const std::string& pPath, bool pNativeSize) {
    if (!pImage) return;
    pImage->sprite = ResourceManager::Instance()->LoadRes<Texture>(pPath);
    pImage->SetEnabled(pImage->sprite != nullptr);
    if (pImage->sprite && pNativeSize) pImage->SetNativeSize();
}
