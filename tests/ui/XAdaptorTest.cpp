/*
 * Checks how a phone is judged to have a notch and how a top bar is lowered on one. The rule is
 * tested as a plain function of model and screen size, the layout on a bar built in a running
 * engine with a chosen device model.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "ui/XAdaptor.h"

TEST(XAdaptorRules, ModelNumbersThenScreenAspect) {
    struct Case {
        const char* model;
        int width, height;
        bool notched;
    };
    // A matching model is enough by itself; otherwise the screen decides. The 1080 x 1920 rows
    // isolate the model rule, since that shape fails the screen test.
    const Case cases[] = {
        {"iPhone10,3", 1080, 1920, true},  {"iPhone10,6", 1080, 1920, true},
        {"iPhone11,8", 1080, 1920, true},  {"iPhone12,1", 1080, 1920, true},
        {"iPhone13,2", 1080, 1920, true},  {"iPhone12,8", 1080, 1920, false},
        {"iPhone12,8", 1125, 2436, true}, // falls to the screen test
        {"iPhone10,4", 1080, 1920, false}, {"iPhone10,4", 1125, 2436, true},
        {"iPhone9,1", 1080, 1920, false},  {"iPhoneX", 1125, 2436, true}, // no numbers: screen decides
        {"iPhone10", 1080, 1920, false},   {"iPhone10,x", 1080, 1920, false},
        {"Pixel 7", 1125, 2436, true},     {"Pixel 7", 1080, 1920, false},
        {"Pixel 7", 1130, 2436, true},     {"Pixel 7", 0, 0, false}, // within 0.01 of the ratio; no screen
    };
    for (const Case& c : cases) {
        EXPECT_EQ(XAdaptor::IsNotchedPhone(c.model, c.width, c.height), c.notched)
            << c.model << " " << c.width << "x" << c.height;
    }
}

class XAdaptorTest : public EngineTest {
protected:
    void TearDown() override {
        // The model is set through a static call, so it is put back before the next test.
        Application::SetDeviceModel("Desktop");
        EngineTest::TearDown();
    }
    // A full-width top bar 100 units high, adapted when it is created.
    RectTransform* MakeBar() {
        GameObject* go = GameObject::Create("Bar");
        // Kept inactive until the offsets are set, because setting them after the adaptor has run
        // would overwrite the lowered edge.
        go->SetActive(false);
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetOffsetMin({10, -100});
        rt->SetOffsetMax({-10, 0});
        go->AddComponent<XAdaptor>();
        go->SetActive(true);
        return rt;
    }
};

TEST_F(XAdaptorTest, NotchedPhoneLowersOnlyTheTopEdge) {
    Application::SetDeviceModel("iPhone11,2");
    RectTransform* rt = MakeBar();
    // The top edge drops by 65 units, leaving 35 of the bar's 100.
    EXPECT_EQ(rt->offsetMax(), Vector2(-10, -65));
    EXPECT_EQ(rt->offsetMin(), Vector2(10, -100));
    EXPECT_EQ(rt->GetComponent<XAdaptor>()->mRect.Get(), rt);

    Application::SetDeviceModel("Desktop");
    EXPECT_EQ(MakeBar()->offsetMax(), Vector2(-10, 0));
}
