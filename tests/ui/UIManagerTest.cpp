#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestEngine.h"
#include "ui/PanelLose.h"
#include "ui/PanelMain.h"
#include "ui/PanelWin.h"
#include "ui/UIManager.h"

namespace {

// A panel that counts its open and close hooks.
class CountingPanel : public BasePanel {
public:
    int opened = 0, closed = 0;

protected:
    void OnOpen() override { ++opened; }
    void OnClose() override { ++closed; }
};

} // namespace

KL_REGISTER(CountingPanel, BasePanel) {}

class UIManagerTest : public EngineTest {
protected:
    void SetUp() override {
        mResourceDir = FixtureDir() + "/ui";
        EngineTest::SetUp();
        ASSERT_TRUE(Engine::Get().LoadSceneNow("UiGame"));
        Engine::Get().Frame();
    }
    UIManager* Manager() { return UIManager::Instance(); }
    GameObject* Canvas() { return GameObject::Find("Canvas"); }
    // An image of 100 x 100 pixels with its lower-left corner at `at`, on `layer`.
    GameObject* AddBlock(const char* name, Vector2 at, int layer) {
        GameObject* go = GameObject::Create(name, Canvas()->transform());
        go->layer = layer;
        auto* rt = go->AddComponent<RectTransform>();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({at.x * 2, at.y * 2}); // the fixture's canvas scale is 0.5
        rt->SetSizeDelta({200, 200});
        go->AddComponent<Image>();
        return go;
    }
    bool TouchAt(Vector2 p) {
        Input::PointerMove(p);
        Engine::Get().Frame();
        return Manager()->IsTouchUI();
    }
};

TEST_F(UIManagerTest, PanelIsFoundOncePerSceneLoad) {
    ASSERT_NE(Manager(), nullptr);
    PanelMain* main = Manager()->GetUI<PanelMain>();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->IsOpened()); // found although its object is inactive
    EXPECT_EQ(Manager()->GetUI<PanelMain>(), main);

    // A class with no panel answers none, and keeps answering none after one appears.
    EXPECT_EQ(Manager()->GetUI<PanelLose>(), nullptr);
    GameObject::Create("LateLose", Canvas()->transform())->AddComponent<PanelLose>();
    EXPECT_EQ(Manager()->GetUI<PanelLose>(), nullptr);

    // A reload builds a new canvas and a new manager with an empty dictionary.
    Ref<PanelMain> before(main);
    ASSERT_TRUE(Engine::Get().LoadSceneNow("UiGame"));
    Engine::Get().Frame();
    EXPECT_FALSE(before);
    ASSERT_NE(Manager(), nullptr);
    PanelMain* after = Manager()->GetUI<PanelMain>();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(Manager()->mUILayerCount, 0);
}

TEST_F(UIManagerTest, LayerCountFollowsOpenAndCloseCalls) {
    GameObject* go = GameObject::Create("Counting", Canvas()->transform());
    go->SetActive(false);
    auto* panel = go->AddComponent<CountingPanel>();

    EXPECT_EQ(Manager()->OpenUI<CountingPanel>(), panel);
    EXPECT_EQ(Manager()->OpenUI<CountingPanel>(), panel); // already open: OnOpen again, one more layer
    EXPECT_EQ(panel->opened, 2);
    EXPECT_EQ(Manager()->mUILayerCount, 2);
    EXPECT_TRUE(panel->IsOpened());
    EXPECT_TRUE(Manager()->IsUICovered());

    Manager()->CloseUI<CountingPanel>();
    EXPECT_EQ(panel->closed, 1);
    EXPECT_FALSE(panel->IsOpened());
    EXPECT_EQ(Manager()->mUILayerCount, 1);

    // A panel closing itself leaves the count alone.
    Manager()->GetUI<PanelWin>()->Open();
    Manager()->GetUI<PanelWin>()->Close();
    EXPECT_EQ(Manager()->mUILayerCount, 1);

    // No such panel: nothing opens and nothing is counted.
    EXPECT_EQ(Manager()->OpenUI<PanelLose>(), nullptr);
    EXPECT_EQ(Manager()->mUILayerCount, 1);
}

TEST_F(UIManagerTest, TouchCountsOnlyWhenTheFrontElementIsOnTheInterfaceLayer) {
    const int ui = LayerMask::NameToLayer("UI");
    AddBlock("UiBlock", {0, 0}, ui);
    AddBlock("WorldBlock", {300, 0}, 0);
    AddBlock("Cover", {50, 0}, 0); // drawn after UiBlock, so in front where they overlap

    EXPECT_TRUE(TouchAt({20, 20}));
    EXPECT_FALSE(TouchAt({320, 20}));  // an interface element, but not on layer 5
    EXPECT_FALSE(TouchAt({80, 20}));   // the front-most hit decides
    EXPECT_FALSE(TouchAt({250, 500})); // nothing there (the open panels have no graphics)

    // Hidden elements are not hit.
    GameObject::Find("Canvas/Cover")->SetActive(false);
    EXPECT_TRUE(TouchAt({80, 20}));
}
