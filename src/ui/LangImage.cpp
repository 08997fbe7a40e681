/*
 * Picks the image's sprite by language index once at start, falling back to the device language
 * when the configuration is not loaded.
 */
#include "ui/LangImage.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"
#include "platform/ui/Image.h"
#include "ui/LanguageConfig.h"

KL_REGISTER(LangImage, MonoBehaviour) {
    t.Field("mSpriteLang", &LangImage::mSpriteLang);
}

void LangImage::Start() {
    Image* image = GetComponent<Image>();
    if (!image || mSpriteLang.empty()) return;
    auto config = LanguageConfig::Instance();
    int lang = config ? config->LangIndex() : LanguageConfig::IndexFor(Application::systemLanguage());
    // Clamped at both ends: index 2 with two sprites gives sprite 1, and a negative index gives 0.
    // The empty list is ruled out above, as size() - 1 would wrap around.
    size_t index = std::min(static_cast<size_t>(std::max(lang, 0)), mSpriteLang.size() - 1);
    image->sprite = mSpriteLang[index];
    image->SetNativeSize();
}
