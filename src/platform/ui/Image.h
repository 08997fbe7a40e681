#pragma once
#include <memory>

#include "platform/core/EnumTable.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

KL_ENUM(ImageType, Simple, Filled)
KL_ENUM(FillMethod, Horizontal, Vertical, Radial360)

// A sprite (a texture, white when none) stretched over the rectangle, tinted by the colour.
// Filled images show `fillAmount` of it: horizontally from the left (fillOrigin 0) or right
// (1), vertically from the bottom (0) or top (1), or as a radial sweep around the centre that
// starts at the bottom (0), right (1), top (2) or left (3), clockwise unless fillClockwise is off.
class Image : public Graphic {
public:
    std::shared_ptr<Texture> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return mFillAmount; }
    void SetFillAmount(float amount);
    // Sizes the rectangle to the sprite's pixel size (in canvas units).
    void SetNativeSize();

    void Populate(UiDrawList& list, const Rect& screen, float scale) override;

private:
    void AddRadial(UiDrawList& list, const Rect& r, const Color& c);
    float mFillAmount = 1;
};
