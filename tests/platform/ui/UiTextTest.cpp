/*
 * Checks text from its bytes to the quads it draws: UTF-8 decoding, markup parsing, line layout
 * and the glyph atlas. The decoder, the parser and the missing font case run without an engine,
 * while the UiTextTest fixture needs the default font and a test canvas. Layout tests call
 * Text::Layout directly with a rectangle and a scale and inspect the glyph quads. Drawing tests go
 * through EventSystem's Render and read the shared UiDrawList, whose content reflects the latest
 * render. Several of them render repeatedly to show that kept layouts and quads still follow
 * changes to the label.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/render/UiDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMarkup.h"
#include "platform/ui/UiTestCanvas.h"
#include "platform/ui/Utf8.h"
#include "support/TestEngine.h"

TEST(UiUtf8, MalformedSequencesBecomeOneReplacementEach) {
    constexpr char32_t R = Utf8::kReplacement;
    struct Case {
        const char* bytes;
        std::u32string expect;
    };
    // A malformed sequence that is consumed as a unit gives one replacement, as with the four
    // bytes above U+10FFFF, while stray continuation bytes give one each. A truncated sequence
    // must not swallow the valid character after it.
    const Case cases[] = {
        {"abc", U"abc"},
        {"\xe4\xb8\xad\xe6\x96\x87", U"中文"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"\xff", {R}},
        {"a\xc3", {U'a', R}}, // truncated at the end
        {"\xe6\x97"
         "b",
         {R, U'b'}},               // truncated before an ASCII byte
        {"\xc0\xaf", {R}},         // overlong
        {"\xed\xa0\x80", {R}},     // surrogate
        {"\xf4\x90\x80\x80", {R}}, // above U+10FFFF
        {"\x80\x80", {R, R}},      // stray continuation bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf8::Decode(c.bytes), c.expect) << c.bytes;

    std::string s = "a中";
    // The whole three byte character goes, not just its last byte, so the string stays valid
    // UTF-8.
    Utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    // A lone lead byte with nothing after it is removed as one character too.
    s = "a\xe4";
    Utf8::PopBack(s);
    EXPECT_EQ(s, "a");
    std::string round;
    // A range-for over a string literal also visits its terminating zero, which is why the
    // expected text below ends in U'\0'.
    for (char32_t c : U"日本語\U0001F600")
        Utf8::Append(round, c);
    EXPECT_EQ(Utf8::Decode(round), std::u32string(U"日本語\U0001F600") + U'\0');
}

TEST(UiTextMarkup, TagsStyleWhatTheyEncloseAndBadTagsStayLiteral) {
    const Color white = Color::white();
    auto chars =
        TextMarkup::Parse("<b>A</b><color=#FF000080>B</color><size=40>C</size>D", true, white, 20, false);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_TRUE(chars[0].bold);
    EXPECT_FALSE(chars[1].bold);
    // The two last hex digits are alpha: 0x80 is 128, hence 128 / 255.
    EXPECT_EQ(chars[1].color, Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(chars[2].size, 40);
    EXPECT_EQ(chars[3].size, 20);
    EXPECT_EQ(chars[3].color, white);

    struct Case {
        const char* text;
        size_t visible;
    };
    // A rejected tag counts with all its characters: "<color=zz>x" gives 10 + 1 = 11. An opening
    // tag without an end is still taken as a tag, so "<b>unclosed" shows only its 8 letters.
    const Case literal[] = {{"<color=zz>x", 11}, {"</b>x", 5},    {"<size=-3>x", 10},
                            {"a<b", 3},          {"<i>x</i>", 8}, {"<b>unclosed", 8}};
    for (const Case& c : literal)
        EXPECT_EQ(TextMarkup::Parse(c.text, true, white, 20, false).size(), c.visible) << c.text;
    EXPECT_EQ(TextMarkup::Parse("<b>x</b>", false, white, 20, false).size(), 8u); // plain labels show tags
}

class UiTextTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The skip leaves SetUp before the canvas is made, and the test body does not run, so no
        // test sees a null canvas.
        if (!Font::Default()) GTEST_SKIP() << "the interface font is not installed";
        canvas = MakeTestCanvas();
    }
    Text* MakeLabel(const std::string& s, float w, float h, int size = 20) {
        auto* t = MakeElement("Label", canvas, 0, 0, w, h)->AddComponent<Text>();
        t->text = s;
        t->fontSize = size;
        return t;
    }
    GameObject* canvas = nullptr;
};

TEST_F(UiTextTest, InvalidUtf8DrawsReplacementGlyphs) {
    // The literal is split because a hex escape takes every hex digit that follows, so the B would
    // otherwise become part of \xfe.
    Text* t = MakeLabel("A\xff\xfe"
                        "B\xe4",
                        400, 40);
    auto glyphs = t->Layout(t->ScreenRect(), 1);
    std::u32string drawn;
    for (const auto& g : glyphs)
        drawn.push_back(g.codepoint);
    EXPECT_EQ(drawn,
              (std::u32string{U'A', Utf8::kReplacement, Utf8::kReplacement, U'B', Utf8::kReplacement}));
    // The replacement glyphs need a real width as well, or invalid bytes would vanish from view.
    for (const auto& g : glyphs)
        EXPECT_GT(g.quad.width, 0) << static_cast<uint32_t>(g.codepoint);
}

TEST_F(UiTextTest, LabelsDrawFromTheGlyphAtlas) {
    // Ten characters, two of them spaces. Spaces draw no quad, which leaves the eight glyphs of
    // six indices expected below.
    MakeLabel("Kick 踢 キック", 400, 40);
    auto* image = MakeElement("Back", canvas, 0, 0, 10, 10)->AddComponent<Image>();
    Engine::Get().Frame();
    // Read after a full frame has run, so the label's glyphs are already in the atlas and the
    // later renders must leave the version alone.
    uint32_t version = Font::Default()->atlas()->version;
    EventSystem::current()->Render();
    const UiDrawList& list = UiDrawList::Get();
    ASSERT_EQ(list.batches().size(), 2u); // the label's glyphs, then the image
    EXPECT_EQ(list.batches()[0].texture, Font::Default()->atlas());
    EXPECT_EQ(list.batches()[0].indexCount, 8u * 6u); // eight visible characters
    EXPECT_EQ(list.batches()[1].indexCount, 6u);
    // Already rasterised glyphs are served from the atlas.
    EventSystem::current()->Render();
    EXPECT_EQ(Font::Default()->atlas()->version, version);
    image->gameObject()->SetActive(false);
    EventSystem::current()->Render();
    EXPECT_EQ(UiDrawList::Get().batches().size(), 1u);
}

// A label keeps its layout from frame to frame and lays out again after anything that shapes
// it changes: what it draws always matches a fresh layout.
TEST_F(UiTextTest, KeptLayoutFollowsEveryChangeThatShapesTheText) {
    Text* t = MakeLabel("Kick it", 300, 80, 24);
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    // Renders, then compares the drawn vertices with a layout computed on the spot. Each glyph
    // owns four vertices, the first of them at the quad's x and y. The ASSERT leaves only this
    // lambda, so a wrong count ends one check and the remaining changes are still tried.
    auto drawnMatchesFreshLayout = [&](const char* what) {
        EventSystem::current()->Render();
        const auto fresh = t->Layout(t->ScreenRect(), 1);
        const auto& v = UiDrawList::Get().vertices();
        ASSERT_EQ(v.size(), fresh.size() * 4) << what;
        for (size_t i = 0; i < fresh.size(); ++i) {
            EXPECT_FLOAT_EQ(v[i * 4].x, fresh[i].quad.x) << what << ", glyph " << i;
            EXPECT_FLOAT_EQ(v[i * 4].y, fresh[i].quad.y) << what << ", glyph " << i;
            EXPECT_EQ(v[i * 4].r, static_cast<uint8_t>(std::lround(fresh[i].color.r * 255))) << what;
        }
    };
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each one is applied on top of those before it, so the order matters. For
    // example, the narrowed rectangle wraps the rich text at size 40, and the last step turns that
    // wrapping off again.
    const Change changes[] = {
        {"unchanged", [] {}},
        {"text", [&] { t->text = "Kick it again, harder"; }},
        {"font size", [&] { t->fontSize = 40; }},
        {"alignment", [&] { t->alignment = TextAnchor::LowerRight; }},
        {"colour", [&] { t->color = Color::red(); }},
        {"rich text", [&] { t->text = "<color=#00FF00>Kick</color> it", t->richText = true; }},
        {"bold", [&] { t->bold = true; }},
        {"rectangle moved",
         [&] {
             rt->SetAnchoredPosition({40, 200});
         }},
        {"rectangle narrowed (wraps)",
         [&] {
             rt->SetSizeDelta({90, 200});
         }},
        {"line spacing", [&] { t->lineSpacing = 2; }},
        {"no wrap", [&] { t->wrap = false; }},
    };
    for (const Change& c : changes) {
        c.apply();
        drawnMatchesFreshLayout(c.what);
        drawnMatchesFreshLayout(c.what); // and again from the kept layout
    }
}

TEST_F(UiTextTest, LongTextWrapsInsideItsRectangle) {
    struct Case {
        const char* text;
        size_t minLines;
    };
    // The samples cover text with spaces, Chinese and Japanese text without any, and a single word
    // wider than the box, which has to be cut to stay inside.
    const Case cases[] = {{"kick the door open then swing across", 3},
                          {"踢开大门然后荡过去打倒所有的敌人", 3},
                          {"ドアを蹴り開けて敵を全部倒せ", 2},
                          {"Averyveryverylongwordwithoutspaces", 3}};
    for (const Case& c : cases) {
        Text* t = MakeLabel(c.text, 120, 400);
        Rect r = t->ScreenRect();
        auto glyphs = t->Layout(r, 1);
        ASSERT_FALSE(glyphs.empty()) << c.text;
        std::vector<float> rows;
        for (const auto& g : glyphs) {
            // Two pixels of slack on either side, since a glyph's quad need not end exactly at the
            // edge the line was measured to.
            EXPECT_GE(g.quad.x, r.x - 2) << c.text;
            EXPECT_LE(g.quad.xMax(), r.xMax() + 2) << c.text;
            // Tops are grouped in steps of ten pixels to tell lines apart: tops at 396 and 372
            // become 40 and 37, two rows.
            float top = std::round(g.quad.yMax() / 10);
            if (std::find(rows.begin(), rows.end(), top) == rows.end()) rows.push_back(top);
        }
        EXPECT_GE(rows.size(), c.minLines) << c.text;
        // With wrapping off the preferred width is that of the whole text on one line, which shows
        // that the 120 pixel box really forced the breaks.
        t->wrap = false;
        EXPECT_GT(t->preferredWidth(), 120) << c.text;
    }
}

TEST_F(UiTextTest, AlignmentPlacesTheTextInTheRectangle) {
    Text* t = MakeLabel("Revive", 300, 100, 30);
    Rect r = t->ScreenRect();
    t->alignment = TextAnchor::MiddleCenter;
    auto glyphs = t->Layout(r, 1);
    ASSERT_FALSE(glyphs.empty());
    float x0 = glyphs.front().quad.x, x1 = glyphs.back().quad.xMax();
    // The middle of the drawn glyphs is compared, not that of the measured line, so a few pixels
    // of difference are allowed.
    EXPECT_NEAR((x0 + x1) / 2, r.center().x, 3);
    t->alignment = TextAnchor::LowerRight;
    glyphs = t->Layout(r, 1);
    EXPECT_NEAR(glyphs.back().quad.xMax(), r.xMax(), 3);
    EXPECT_LT(glyphs.front().quad.y, r.y + 30);
    // A scaled canvas draws bigger glyphs.
    auto bigger = t->Layout(r, 2);
    EXPECT_GT(bigger.front().quad.height, glyphs.front().quad.height * 1.5f);
}

// A font that cannot be opened gives null and a message that contains the path, so the caller can
// report which file failed.
TEST(UiFont, MissingFileIsReported) {
    std::string error;
    EXPECT_EQ(Font::Load("/nonexistent/font.ttc", 0, error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos);
}

// The quads kept from frame to frame follow the tint and the outline too.
TEST_F(UiTextTest, KeptQuadsFollowTintAndOutline) {
    Text* t = MakeLabel("Kick", 300, 80, 24);
    // The lambda returns the vertices by value. Each result is therefore a snapshot that the next
    // render cannot overwrite, and the calls can be compared with one another.
    auto drawn = [] {
        EventSystem::current()->Render();
        return UiDrawList::Get().vertices();
    };
    const auto plain = drawn();
    ASSERT_FALSE(plain.empty());
    // The tint multiplies the label's colour per channel: red is halved, within one step of
    // rounding, while green times 1 stays exact.
    t->tint = Color(0.5f, 1, 1, 1);
    const auto tinted = drawn();
    ASSERT_EQ(tinted.size(), plain.size());
    EXPECT_NEAR(tinted[0].r, plain[0].r * 0.5, 1.0);
    EXPECT_EQ(tinted[0].g, plain[0].g);
    t->outlineWidth = 2;
    // With an outline each glyph takes nine quads instead of one.
    EXPECT_EQ(drawn().size(), plain.size() * 9);
    // Undoing both settings must bring back the plain quads, so nothing of the outline or the tint
    // may stay in what is kept.
    t->outlineWidth = 0;
    t->tint = Color::white();
    const auto back = drawn();
    ASSERT_EQ(back.size(), plain.size());
    EXPECT_EQ(back[0].r, plain[0].r);
}

// A label in a fixed box shrinks before it breaks a word: a Japanese loanword, a Chinese
// phrase and an English word too wide at full size stay on one line in smaller glyphs; words
// that fit break between each other at full size; a word too wide even at the smallest size is
// cut, inside the box.
TEST_F(UiTextTest, LabelShrinksToFitBeforeItBreaksAWord) {
    struct Case {
        const char* text;
        float width;
        size_t lines;
        bool shrunk;
    } cases[] = {
        {"プライバシーポリシー", 170, 1, true},
        {"隐私政策设置", 110, 1, true},
        {"Unbelievable", 110, 1, true},
        {"PRIVACY POLICY", 110, 2, false},
        {"Supercalifragilisticexpialidocious", 110, 2, true},
    };
    for (const Case& c : cases) {
        // The box height of 60 leaves room for two lines at size 24, so the width is what decides
        // between shrinking and breaking.
        Text* t = MakeLabel(c.text, c.width, 60, 24);
        const Rect r = t->ScreenRect();
        auto glyphs = t->Layout(r, 1);
        ASSERT_FALSE(glyphs.empty()) << c.text;
        std::vector<float> middles;
        float tallest = 0;
        for (const auto& g : glyphs) {
            EXPECT_LE(g.quad.xMax(), r.xMax() + 2) << c.text;
            EXPECT_GE(g.quad.x, r.x - 2) << c.text;
            middles.push_back(g.quad.y + g.quad.height / 2);
            tallest = std::max(tallest, g.quad.height);
        }
        // Lines by the glyphs' middles (small kana and the long-vowel mark sit lower).
        std::sort(middles.begin(), middles.end());
        size_t lines = 1;
        // Once sorted, a gap of more than nine pixels between neighbouring middles starts a new
        // line: 20, 22 and 46 have gaps of 2 and 24, so they count as two lines.
        for (size_t i = 1; i < middles.size(); ++i)
            lines += middles[i] - middles[i - 1] > 9 ? 1 : 0;
        EXPECT_EQ(lines, c.lines) << c.text;
        // The same text in a box far wider than it needs gives the glyph height at full size, to
        // compare the fitted label with.
        Text* full = MakeLabel(c.text, 2000, 60, 24);
        float fullTallest = 0;
        for (const auto& g : full->Layout(full->ScreenRect(), 1))
            fullTallest = std::max(fullTallest, g.quad.height);
        // The half pixel margin keeps rounding from passing for shrinking. The check works both
        // ways: a label expected at full size fails if it got smaller.
        EXPECT_EQ(tallest < fullTallest - 0.5f, c.shrunk)
            << c.text << ": " << tallest << " vs " << fullTallest;
    }
}
