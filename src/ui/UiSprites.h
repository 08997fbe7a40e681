#pragma once
#include <string>

class Image;

// Puts the sprites the panels load by path (skin, progress and boss pictures) on their images,
// through the resource manager's cache. A missing picture yields no sprite and one warning (the
// first time its path is asked for); the image is then hidden rather than drawn as a blank
// square, and the panel carries on.
class UiSprites {
public:
    static void Put(Image* pImage, const std::string& pPath, bool pNativeSize);
};
