#pragma once
#include <memory>
#include <vector>

#include "platform/core/MonoBehaviour.h"
#include "platform/render/Texture.h"

// Puts the sprite of the current language (mSpriteLang in LanguageType order; the last one
// for languages past its end) on the image of its object when it starts, at native size.
class LangImage : public MonoBehaviour {
public:
    std::vector<std::shared_ptr<Texture>> mSpriteLang;
    void Start() override;
};
