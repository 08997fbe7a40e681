/*
 * Checks the triangles an Image produces and the size it takes from its sprite. The fill test
 * varies the settings of one 100 x 100 element at (100, 100) and populates a fresh draw list per
 * case, without running a frame. Area then reduces the triangles to a total area and an x extent,
 * which are compared with the expected shape.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestCanvas.h"
#include "support/TestEngine.h"

namespace {

// The area covered by the list's triangles, and their horizontal extent.
float Area(const UiDrawList& list, float& minX, float& maxX) {
    float area = 0;
    // The start values are inverted, so an empty list returns area 0 with minX 1e9 and maxX -1e9,
    // which the zero fill case expects.
    minX = 1e9f, maxX = -1e9f;
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const UiVertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        // Half the cross product of two edges is the triangle's area. fabs lets either winding
        // count, and overlapping triangles would raise the sum.
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        for (const UiVertex* p : {&a, &b, &c}) {
            minX = std::min(minX, p->x);
            maxX = std::max(maxX, p->x);
        }
    }
    return area;
}

} // namespace

class UiImageTest : public EngineTest {};

TEST_F(UiImageTest, FilledImagesCoverTheirFillAmount) {
    GameObject* canvas = MakeTestCanvas();
    auto* image = MakeElement("Fill", canvas, 100, 100, 100, 100)->AddComponent<Image>();
    image->type = ImageType::Filled;
    struct Case {
        FillMethod method;
        int origin;
        float amount;
        float area, minX, maxX;
    };
    // A quarter of the 100 x 100 square is 2500. Horizontal origin 1 fills from the right, hence x
    // 175 to 200. Radial origin 0 sweeps the left half first: an eighth is a triangle of 50 * 50 /
    // 2 = 1250, and x 200 is reached only past one half.
    const Case cases[] = {
        {FillMethod::Horizontal, 0, 0.25f, 2500, 100, 125},
        {FillMethod::Horizontal, 1, 0.25f, 2500, 175, 200},
        {FillMethod::Vertical, 0, 0.6f, 6000, 100, 200},
        {FillMethod::Radial360, 0, 0.125f, 1250, 100, 150},
        {FillMethod::Radial360, 0, 0.25f, 2500, 100, 150},
        {FillMethod::Radial360, 0, 0.5f, 5000, 100, 150},
        {FillMethod::Radial360, 0, 0.75f, 7500, 100, 200},
        {FillMethod::Radial360, 0, 1, 10000, 100, 200},
        {FillMethod::Radial360, 2, 0.5f, 5000, 150, 200},
        {FillMethod::Radial360, 0, 0, 0, 1e9f, -1e9f},
    };
    for (const Case& c : cases) {
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(c.amount);
        UiDrawList list;
        image->Populate(list, image->ScreenRect(), 1);
        float minX = 0, maxX = 0;
        EXPECT_NEAR(Area(list, minX, maxX), c.area, 1)
            << EnumName(c.method) << " " << c.origin << " " << c.amount;
        EXPECT_NEAR(minX, c.minX, 1e-3) << EnumName(c.method) << " " << c.amount;
        EXPECT_NEAR(maxX, c.maxX, 1e-3) << EnumName(c.method) << " " << c.amount;
    }
    // Amounts above 1 are clamped, so 3 reads back as 1.
    image->SetFillAmount(3);
    EXPECT_EQ(image->fillAmount(), 1);
}

TEST_F(UiImageTest, NativeSizeIsTheSpritePixelSize) {
    GameObject* canvas = MakeTestCanvas();
    auto* image = MakeElement("Icon", canvas, 0, 0, 10, 10)->AddComponent<Image>();
    image->SetNativeSize(); // no sprite: unchanged
    EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta(), Vector2(10, 10));
    image->sprite = Texture::FromPixels(64, 32, std::vector<uint8_t>(64 * 32 * 4, 255));
    image->SetNativeSize();
    EXPECT_EQ(image->GetComponent<RectTransform>()->sizeDelta(), Vector2(64, 32));
}
