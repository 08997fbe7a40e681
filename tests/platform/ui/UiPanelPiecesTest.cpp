/*
 * Exercises the smaller parts a panel is built from: the row layout, a button's calls, tweens and
 * the back key. Each test builds its elements on a one pixel per unit canvas on a 540 x 960
 * screen, then steps the engine by whole frames, since layout updates, taps, tweens and key state
 * take effect there. CallProbe records what a button invokes, so both the calls and their order
 * can be compared.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Reflect.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTestCanvas.h"
#include "platform/ui/UiTween.h"
#include "support/TestEngine.h"

namespace {

// Records the calls a button's data makes.
class CallProbe : public MonoBehaviour {
public:
    std::vector<std::string> calls;
    void Ping() { calls.push_back("Ping"); }
    void Say(const std::string& s) { calls.push_back("Say " + s); }
};

} // namespace

// Registering the methods by name is what lets a button's data reach them through the strings
// "Ping" and "Say".
KL_REGISTER(CallProbe, MonoBehaviour) {
    t.Method("Ping", &CallProbe::Ping).Method("Say", &CallProbe::Say);
}

class UiPanelPiecesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 540;
        Screen::height = 960;
        canvas = MakeTestCanvas();
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiPanelPiecesTest, HorizontalGroupCentresItsActiveChildrenInARow) {
    GameObject* row = MakeElement("Row", canvas, 0, 0, 540, 100);
    const float widths[] = {100, 200, 60};
    std::vector<GameObject*> items;
    for (float w : widths)
        items.push_back(MakeElement("Item", row, 0, 0, w, 50));
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->Arrange();
    // 100 + 20 + 200 + 20 + 60 = 400 wide, centred in 540: it starts at 70.
    const float lefts[] = {70, 190, 410};
    for (int i = 0; i < 3; ++i) {
        Rect r = items[i]->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_NEAR(r.x, lefts[i], 1e-3) << i;
        EXPECT_NEAR(r.y, 25, 1e-3) << i; // centred vertically
    }
    items[1]->SetActive(false);
    Engine::Get().Frame(); // hidden children close up by the next frame
    // Without the middle item the row is 100 + 20 + 60 = 180 wide, so it starts at (540 - 180) / 2
    // = 180 and the last item at 180 + 100 + 20 = 300.
    EXPECT_NEAR(items[0]->GetComponent<RectTransform>()->ScreenRect().x, 180, 1e-3);
    EXPECT_NEAR(items[2]->GetComponent<RectTransform>()->ScreenRect().x, 300, 1e-3);
}

TEST_F(UiPanelPiecesTest, ButtonRunsTheCallsSetInDataAfterItsListeners) {
    GameObject* target = MakeElement("Target", canvas, 0, 0, 10, 10);
    auto* probe = target->AddComponent<CallProbe>();
    GameObject* go = MakeElement("Button", canvas, 100, 100, 200, 200);
    go->AddComponent<Image>();
    auto* button = go->AddComponent<Button>();
    button->onClick.Subscribe([probe] { probe->calls.push_back("listener"); });
    button->onClickCalls.resize(2);
    button->onClickCalls[0].target = target;
    button->onClickCalls[0].method = "Ping";
    button->onClickCalls[1].target = target;
    button->onClickCalls[1].method = "Say";
    button->onClickCalls[1].argument = "hi";
    // The tap hits the middle of the button, which spans 100 to 300 on both axes. The target
    // element near the origin is not under it.
    Input::ScriptTap(Time::frameCount, {200, 200});
    Engine::Get().RunFrames(3);
    const std::vector<std::string> expected = {"listener", "Ping", "Say hi"};
    EXPECT_EQ(probe->calls, expected);

    button->onClickCalls[0].method = "Pong"; // named in data, had by nobody
    // Awake is called again by hand because the method name was changed after the button had been
    // set up. The unknown name must show up in the log.
    button->Awake();
    EXPECT_TRUE(Logged("no component of 'Target' has the method 'Pong'"));
}

TEST_F(UiPanelPiecesTest, FillAndAnchorTweensReachTheirEndAndStopWithTheirComponent) {
    GameObject* go = MakeElement("Bar", canvas, 0, 0, 100, 10);
    auto* image = go->AddComponent<Image>();
    image->SetFillAmount(0);
    auto* rect = go->GetComponent<RectTransform>();
    UiTween::FillAmount(image, 1, 0.5f);
    UiTween::AnchorPos(rect, {40, 80}, 0.5f);
    // Eight frames fall inside the half second and the ten that follow go past its end, so the
    // fill is first seen partway and then exactly at its goal.
    Engine::Get().RunFrames(8);
    EXPECT_GT(image->fillAmount(), 0);
    EXPECT_LT(image->fillAmount(), 1);
    Engine::Get().RunFrames(10);
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    EXPECT_EQ(rect->anchoredPosition(), Vector2(40, 80));

    // This tween lasts a full second, so it is still running when its object is destroyed.
    UiTween::FillAmount(image, 0, 1);
    Object::Destroy(go);
    Engine::Get().RunFrames(5); // the tween ends with its image, writing nothing
}

TEST_F(UiPanelPiecesTest, BackKeyIsSeenForOneFrame) {
    Input::BackPressed();
    EXPECT_FALSE(Input::GetBackDown()); // latched at the next frame
    Engine::Get().Frame();
    EXPECT_TRUE(Input::GetBackDown());
    Engine::Get().Frame();
    EXPECT_FALSE(Input::GetBackDown());
}
