/*
 * Checks the route from the device language to what the player sees: LanguageConfig turns the
 * language into an index, the index picks a text from a table item, and LangText and LangImage
 * apply the result to the Text or Image on their own object. The tests run on a fixture table,
 * except the one that restarts the engine on the game's resources. The language set by a test
 * would outlive it, so TearDown puts English back.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TestEngine.h"
#include "ui/LangImage.h"
#include "ui/LangText.h"
#include "ui/LanguageConfig.h"

class LanguageTest : public EngineTest {
protected:
    void SetUp() override {
        // Must come before the base SetUp, which starts the engine on this folder and fills in the
        // game's own only when the path is empty.
        mResourceDir = FixtureDir() + "/ui";
        EngineTest::SetUp();
    }
    void TearDown() override {
        Application::SetSystemLanguage(SystemLanguage::English);
        EngineTest::TearDown();
    }
};

TEST_F(LanguageTest, IndexFollowsTheDeviceLanguageUnlessDebugForcesOne) {
    struct Case {
        SystemLanguage device;
        int index;
    };
    // The three Chinese variants share index 0 and Japanese has 2; anything else, Unknown
    // included, falls to 1, the English text.
    const Case cases[] = {{SystemLanguage::Chinese, 0},
                          {SystemLanguage::ChineseSimplified, 0},
                          {SystemLanguage::ChineseTraditional, 0},
                          {SystemLanguage::Japanese, 2},
                          {SystemLanguage::French, 1},
                          {SystemLanguage::English, 1},
                          {SystemLanguage::Korean, 1},
                          {SystemLanguage::Unknown, 1}};
    LanguageConfig config;
    for (const Case& c : cases) {
        Application::SetSystemLanguage(c.device);
        EXPECT_EQ(config.LangIndex(), c.index) << EnumName(c.device);
    }
    // With the debug switch on, the same eight devices must give 2, even those that gave 0 or 1
    // above.
    config.IsDebug = true;
    config.DebugLang = LanguageType::Japanese;
    for (const Case& c : cases) {
        Application::SetSystemLanguage(c.device);
        EXPECT_EQ(config.LangIndex(), 2) << EnumName(c.device);
    }
}

TEST_F(LanguageTest, LookupTakesTheFirstExactKeyAndFallsBackToTheKey) {
    auto config = LanguageConfig::Instance();
    ASSERT_NE(config, nullptr);
    // Traditional Chinese maps to index 0, so the lookups below read the first text of an item.
    Application::SetSystemLanguage(SystemLanguage::ChineseTraditional);
    EXPECT_EQ(config->GetLang("TapToStart"), "点击开始");   // the first of two items with this key
    EXPECT_EQ(config->GetLang("taptostart"), "taptostart"); // case-sensitive
    EXPECT_EQ(config->GetLang("Missing"), "Missing");
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    EXPECT_EQ(config->GetLang("TapToStart"), "タップしてスタート");
    EXPECT_EQ(config->GetLang("Short"), "Short"); // no Japanese text in that item
    // French reads index 1, where this item does have a text. Its capitals differ from the key, so
    // a fallback to "Short" would fail here.
    Application::SetSystemLanguage(SystemLanguage::French);
    EXPECT_EQ(config->GetLang("Short"), "SHORT");
}

TEST_F(LanguageTest, GameTableHasAllThreeLanguagesForEveryKey) {
    // The running engine was started on the fixture folder, and a new mResourceDir takes effect
    // only through StartEngine.
    Engine::Get().Shutdown();
    mResourceDir = GameResourceDir();
    StartEngine();
    auto config = LanguageConfig::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(config->IsDebug);
    for (const char* key : {"NewSkin", "ToBeContinued", "TapToStart", "NextLevel", "Revive", "NoThanks"}) {
        // GetLang returns the key itself on a miss, so any other result means the item was found.
        EXPECT_NE(config->GetLang(key), key) << key;
    }
    for (const LanguageItem& item : config->Items) {
        EXPECT_EQ(item.LangStr.size(), 3u) << item.Key;
        for (const std::string& s : item.LangStr)
            EXPECT_FALSE(s.empty()) << item.Key;
    }
}

// A panel opened during a frame is drawn at that frame's end, before anything on it starts.
TEST_F(LanguageTest, LabelOfAPanelOpenedMidFrameIsTranslatedAtOnce) {
    Application::SetSystemLanguage(SystemLanguage::English);
    GameObject* panel = GameObject::Create("Panel");
    // Inactive while it is built, so that Key and the raw text are in place before the label first
    // becomes active.
    panel->SetActive(false);
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetParent(panel->transform());
    label->AddComponent<RectTransform>();
    label->AddComponent<Text>()->text = "TapToStart";
    label->AddComponent<LangText>()->Key = "TapToStart";
    // No frame runs between this call and the checks, so the translation has to happen during
    // activation.
    panel->SetActive(true);
    EXPECT_NE(label->GetComponent<Text>()->text, "TapToStart");
    // An empty label would pass the check above, so it is ruled out separately.
    EXPECT_FALSE(label->GetComponent<Text>()->text.empty());
}

TEST_F(LanguageTest, LocalizedLabelAndImageApplyWhenTheyStart) {
    Application::SetSystemLanguage(SystemLanguage::Japanese);
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<RectTransform>();
    auto* text = label->AddComponent<Text>();
    text->text = "placeholder";
    label->AddComponent<LangText>()->Key = "TapToStart";

    GameObject* picture = GameObject::Create("Picture");
    auto* rt = picture->AddComponent<RectTransform>();
    auto* image = picture->AddComponent<Image>();
    auto* lang = picture->AddComponent<LangImage>();
    lang->mSpriteLang = {Resources::Load<Texture>("Textures/LabelCn"),
                         Resources::Load<Texture>("Textures/LabelEn")};
    // A failed load would leave null here, and the later sprite comparison could then match an
    // image that has no sprite.
    ASSERT_NE(lang->mSpriteLang[1], nullptr);

    // One frame lets the components start; until then the label may still hold its placeholder.
    Engine::Get().Frame();
    EXPECT_EQ(text->text, "タップしてスタート");
    // Japanese is index 2, past the two sprites: the last one, at its native size.
    EXPECT_EQ(image->sprite, lang->mSpriteLang[1]);
    EXPECT_EQ(rt->sizeDelta(), Vector2(16, 8));
}
