/*
 * Checks the panels as their templates build them: each is present, buttons are large enough,
 * labels fit, and missing pictures or children are reported. The size and text tests share one
 * route: start the game scene, switch on the whole object tree of each panel, run a frame, then
 * measure screen rectangles. The picture test follows one absent skin picture through opening,
 * changing skin and reloading. The last fixture opens no panel and loads a broken template from
 * the test fixtures instead.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/LangText.h"
#include "ui/LanguageConfig.h"
#include "ui/PanelDebug.h"
#include "ui/PanelGame.h"
#include "ui/PanelLose.h"
#include "ui/PanelSettings.h"
#include "ui/PanelWin.h"
#include "ui/UiGameTest.h"

namespace {

// Goes through the whole tree, so an element hidden inside a hidden parent is switched on too. The
// object must not be null.
void ShowAll(GameObject* go) {
    go->SetActive(true);
    for (const auto& child : go->Children())
        ShowAll(child.get());
}

// Names looked up directly under the UI root. A panel left out here is not measured by the size
// and text tests.
const char* kPanels[] = {"PanelMain", "PanelGame", "PanelWin", "PanelLose", "PanelSettings", "PanelDebug"};

} // namespace

class PanelLayoutTest : public UiGameTest {
protected:
    // Every panel with every element shown, as no single state shows them.
    void ShowEverything() {
        Start();
        for (const char* name : kPanels)
            ShowAll(PanelObject(name));
        Frames(1);
    }
    // Gives null for an unknown name. The loops over kPanels use the result unchecked, so those
    // names must match the scene.
    static GameObject* PanelObject(const char* name) {
        Transform* t = Ui("")->transform()->Find(name);
        return t ? t->gameObject() : nullptr;
    }
};

TEST_F(PanelLayoutTest, EveryPanelIsInTheGameScene) {
    Start();
    EXPECT_TRUE(Panel<PanelMain>());
    EXPECT_TRUE(Panel<PanelGame>());
    EXPECT_TRUE(Panel<PanelWin>());
    EXPECT_TRUE(Panel<PanelLose>());
    EXPECT_TRUE(Panel<PanelSettings>());
    EXPECT_TRUE(Panel<PanelDebug>());
    for (const std::string& w : TakeWarnings())
        EXPECT_EQ(w.find("Textures/"), std::string::npos) << w; // every picture a template names exists
}

// Thumb-sized: at least 96 pixels each way on the 540 x 960 reference screen.
TEST_F(PanelLayoutTest, ButtonsAreThumbSized) {
    ShowEverything();
    int buttons = 0;
    for (const char* name : kPanels) {
        for (Button* b : PanelObject(name)->GetComponentsInChildren<Button>()) {
            Rect r = RectTransform::ScreenRectOf(b->gameObject());
            // The shorter side decides: a button of 200 x 80 fails on its 80.
            EXPECT_GE(std::min(r.width, r.height), 96) << name << "/" << b->gameObject()->name;
            ++buttons;
        }
    }
    // Keeps the test from passing on an empty search, where no button would have been measured.
    EXPECT_GT(buttons, 15);
}

// Each label in each language stays inside its rectangle (wrapped where it may wrap).
TEST_F(PanelLayoutTest, TextFitsItsBoxInEveryLanguage) {
    ShowEverything();
    ASSERT_NE(Font::Default(), nullptr);
    auto config = LanguageConfig::Instance();
    ASSERT_TRUE(config);
    int checked = 0;
    for (const char* name : kPanels) {
        for (LangText* lt : PanelObject(name)->GetComponentsInChildren<LangText>()) {
            Text* label = lt->GetComponent<Text>();
            auto item = std::find_if(config->Items.begin(), config->Items.end(),
                                     [&](const LanguageItem& i) { return i.Key == lt->Key; });
            ASSERT_NE(item, config->Items.end()) << "no translation for " << lt->Key;
            // One text per language; the loop below tries all three without switching the game's
            // language.
            ASSERT_EQ(item->LangStr.size(), 3u) << lt->Key;
            const Rect box = RectTransform::ScreenRectOf(label->gameObject());
            // The box is in screen pixels, so the glyphs are laid out at the label's own scale to
            // be comparable with it.
            const float scale = label->gameObject()->GetComponent<RectTransform>()->ScaleFactor();
            for (const std::string& words : item->LangStr) {
                label->text = words;
                for (const Text::PlacedGlyph& g : label->Layout(box, scale)) {
                    const Rect& q = g.quad;
                    // One pixel of slack on each side: a box from 100 to 300 accepts a glyph from
                    // 99 to 301.
                    const bool inside = q.x >= box.x - 1 && q.xMax() <= box.xMax() + 1 && q.y >= box.y - 1 &&
                                        q.yMax() <= box.yMax() + 1;
                    if (!inside) {
                        ADD_FAILURE() << name << ": \"" << words << "\" overflows " << lt->gameObject()->name;
                        // One failure per text is enough; the glyphs after it would repeat the
                        // message.
                        break;
                    }
                }
                ++checked;
            }
        }
    }
    // Each label adds 3, so 20 labels give 60 and fail, while 21 give 63 and pass.
    EXPECT_GT(checked, 60);
}

// A missing picture is none, with one warning for its path; the panel carries on without it.
TEST_F(PanelLayoutTest, MissingSkinPictureWarnsOnceAndThePanelWorks) {
    Start([](PlayerData& d) {
        d.UnlockedRoleIDs = {0, 9};
        d.CurrentRoleID = 9; // no picture was drawn for skin 9
    });
    auto warnings = TakeWarnings();
    const auto mentions = [](const std::vector<std::string>& ws) {
        return std::count_if(ws.begin(), ws.end(),
                             [](const std::string& w) { return w.find("Leg_09") != std::string::npos; });
    };
    EXPECT_EQ(mentions(warnings), 1);
    Image* icon = Ui("PanelMain/Bottom/SkinCard/LegIcon")->GetComponent<Image>();
    EXPECT_EQ(icon->sprite, nullptr);
    EXPECT_FALSE(icon->enabled());
    EXPECT_EQ(Ui("PanelMain/Bottom/SkinCard/RoleIndex")->GetComponent<Text>()->text, "2/2");
    TapOn("PanelMain/Bottom/ChangeSkin"); // the panel still works: to skin 0, with its picture
    EXPECT_EQ(PlayerData::Instance()->CurrentRoleID, 0);
    EXPECT_TRUE(icon->enabled());
    Reload(); // and back to 9 on the next level: cached as missing, no second warning
    // Skin 0 is worn after the tap above, so this step moves to 9 and needs the missing picture
    // again.
    UIManager::Instance()->GetUI<PanelMain>()->OnClickChangeSkin();
    EXPECT_EQ(mentions(TakeWarnings()), 0);
}

class PanelTemplateErrorTest : public EngineTest {
protected:
    // The folder is set before the base SetUp runs, so that it is already in place for that code.
    void SetUp() override {
        mResourceDir = FixtureDir() + "/ui";
        EngineTest::SetUp();
    }
};

TEST_F(PanelTemplateErrorTest, ALayoutNamingAMissingChildIsALoadErrorNamingFileAndField) {
    EXPECT_EQ(Resources::Load<Prefab>("Prefabs/UI/PanelNamesAMissingChild"), nullptr);
    bool named = false;
    // A single log line must hold the file, the field and the child path; the three spread over
    // several lines do not count.
    for (const auto& [level, line] : mLog) {
        if (level >= LogLevel::Error && line.find("PanelNamesAMissingChild.json") != std::string::npos &&
            line.find("mBtnRestart") != std::string::npos &&
            line.find("Buttons/Restart") != std::string::npos)
            named = true;
    }
    EXPECT_TRUE(named);
}
