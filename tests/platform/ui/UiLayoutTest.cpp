/*
 * Checks how anchors, pivots, offsets and the canvas scale become pixel rectangles. The scaler is
 * tested alone through ScaleFor. The layout fixtures use a 540 x 960 screen, and ScreenRect is
 * compared with numbers worked out by hand, with y going up from the bottom of the screen. The
 * last test loads a scene and expects the same top bar that the first layout test builds in code.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTestCanvas.h"
#include "support/TestEngine.h"

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_NEAR(r.x, x, 1e-3) << what;
    EXPECT_NEAR(r.y, y, 1e-3) << what;
    EXPECT_NEAR(r.width, w, 1e-3) << what;
    EXPECT_NEAR(r.height, h, 1e-3) << what;
}

} // namespace

TEST(UiCanvasScaler, ScaleBlendsWidthAndHeightLogarithmically) {
    CanvasScaler s;
    s.referenceResolution = {1080, 1920};
    struct Case {
        float w, h, match, scale;
    };
    // The blend works on the exponents: at 2160 x 1920 the width ratio is 2 and the height ratio
    // 1, so match 0.5 gives 2^0.5 = 1.41421 and not the linear 1.5.
    const Case cases[] = {{1080, 1920, 0, 1}, {540, 960, 0, 0.5f},          {2160, 1920, 0, 2},
                          {2160, 1920, 1, 1}, {2160, 1920, 0.5f, 1.41421f}, {1080, 960, 1, 0.5f}};
    for (const Case& c : cases) {
        s.matchWidthOrHeight = c.match;
        EXPECT_NEAR(s.ScaleFor(c.w, c.h), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
    }
    // In this mode the screen size and the reference play no part: the factor comes back as it was
    // set.
    s.uiScaleMode = UiScaleMode::ConstantPixelSize;
    s.scaleFactor = 2;
    EXPECT_EQ(s.ScaleFor(540, 960), 2);
}

class UiLayoutTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 540;
        Screen::height = 960;
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<RectTransform>();
        auto* scaler = canvas->AddComponent<CanvasScaler>();
        scaler->referenceResolution = {1080, 1920}; // scale 0.5 at 540 x 960
        canvas->AddComponent<Canvas>();
    }
    RectTransform* Add(const char* name, GameObject* parent, Vector2 aMin, Vector2 aMax, Vector2 pivot) {
        auto* rt = GameObject::Create(name, parent->transform())->AddComponent<RectTransform>();
        rt->SetAnchorMin(aMin);
        rt->SetAnchorMax(aMax);
        rt->SetPivot(pivot);
        return rt;
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiLayoutTest, AnchorsPivotAndOffsetsUnderAScaledCanvas) {
    RectTransform* centred = Add("Centred", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f});
    centred->SetAnchoredPosition({100, -50});
    centred->SetSizeDelta({200, 100});
    // The pivot lands at x 270 + 100 * 0.5 = 320 and y 480 - 50 * 0.5 = 455. Half of the 100 x 50
    // pixel size is then taken off to reach the corner.
    ExpectRect(centred->ScreenRect(), 270, 430, 100, 50, "centred");
    ExpectRect(centred->rect(), -100, -50, 200, 100, "centred local");

    RectTransform* bar = Add("Bar", canvas, {0, 1}, {1, 1}, {0.5f, 1});
    bar->SetOffsetMin({20, -200});
    bar->SetOffsetMax({-20, 0});
    // The sides are inset by 20 units, or 10 pixels, and the bottom lies 200 units, or 100 pixels,
    // below the screen top at 960.
    ExpectRect(bar->ScreenRect(), 10, 860, 520, 100, "top bar");
    // With stretched anchors sizeDelta is offsetMax minus offsetMin: -20 - 20 = -40 and 0 + 200 =
    // 200.
    EXPECT_EQ(bar->sizeDelta(), Vector2(-40, 200));

    // A child in the bar's lower-right corner, laid out in the bar's rectangle.
    RectTransform* badge = Add("Badge", bar->gameObject(), {1, 0}, {1, 0}, {1, 0});
    badge->SetAnchoredPosition({-10, 10});
    badge->SetSizeDelta({40, 40});
    // The bar's corner is at (530, 860). Five pixels in and up puts the pivot at (525, 865), and
    // the 20 pixel width extends left from there to 505.
    ExpectRect(badge->ScreenRect(), 505, 865, 20, 20, "badge");

    // A child without a rectangle of its own fills its parent's.
    GameObject* plain = GameObject::Create("Plain", bar->transform());
    ExpectRect(RectTransform::ScreenRectOf(plain), 10, 860, 520, 100, "plain child");

    // The local scale scales about the pivot; a bigger window scales everything.
    centred->transform()->SetLocalScale({2, 2, 1});
    // The pivot stays at (320, 455) while the size doubles to 200 x 100 pixels.
    ExpectRect(centred->ScreenRect(), 220, 405, 200, 100, "scaled centred");
    Screen::width = 1080;
    Screen::height = 1920;
    ExpectRect(bar->ScreenRect(), 20, 1720, 1040, 200, "top bar at 1080 x 1920");
}

TEST_F(UiLayoutTest, MovingOneEdgeKeepsTheOthers) {
    RectTransform* r = Add("R", canvas, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.3f, 0.7f});
    r->SetSizeDelta({0, 0});
    Rect before = r->ScreenRect();
    // Only the top edge moves. The uneven pivot (0.3, 0.7) matters here: the setter has to change
    // both position and size to hold the other three edges still.
    r->SetOffsetMax({r->offsetMax().x, -100});
    Rect after = r->ScreenRect();
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
    EXPECT_NEAR(after.width, before.width, 1e-3);
    EXPECT_NEAR(after.yMax(), before.yMax() - 50, 1e-3); // 100 units at scale 0.5
    EXPECT_EQ(r->offsetMin(), Vector2(0, 0));
}

class UiLayoutDataTest : public EngineTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so the fixture directory is already in place while that
        // runs.
        mResourceDir = FixtureDir() + "/ui";
        EngineTest::SetUp();
        Screen::width = 540;
        Screen::height = 960;
    }
};

// Data keys are read alphabetically (offsets before the pivot): the rectangle must not
// depend on that order.
TEST_F(UiLayoutDataTest, OffsetsFromDataUseTheFinalPivot) {
    ASSERT_TRUE(Engine::Get().LoadSceneNow("UiGame"));
    GameObject* bar = GameObject::Find("Canvas");
    ASSERT_NE(bar, nullptr);
    auto* rt = bar->transform()->Find("PanelGame/TopBar")->GetComponent<RectTransform>();
    ExpectRect(rt->ScreenRect(), 10, 860, 520, 100, "top bar from data");
    EXPECT_EQ(rt->offsetMin(), Vector2(20, -200));
    EXPECT_EQ(rt->offsetMax(), Vector2(-20, 0));
}
