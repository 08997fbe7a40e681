#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/LineBreak.h"

namespace {

// The text with '|' wherever a line may start and '!' where one must.
std::u32string Marked(const std::u32string& text, line_break::Words words = line_break::Words::Normal) {
    std::vector<uint8_t> out;
    line_break::Opportunities(text.data(), text.size(), words, out);
    std::u32string marked;
    for (size_t i = 0; i < text.size(); ++i) {
        if (out[i] == line_break::kAllowed) marked += U'|';
        if (out[i] == line_break::kMandatory) marked += U'!';
        marked += text[i];
    }
    return marked;
}

std::string Utf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

} // namespace

TEST(LineBreak, OpportunitiesFollowTheRulesForLatinChineseAndJapanese) {
    struct Case {
        std::u32string text, marked;
    } cases[] = {
        // Spaces: break after them, never before.
        {U"Kick it  now", U"Kick |it  |now"},
        // Punctuation and closing brackets stay on their line; opening ones with what follows.
        {U"Go! (now), then.", U"Go! |(now), |then."},
        // Hyphens break after; numbers keep their signs, units and separators.
        {U"well-known $12.50 -3 50%", U"well-|known |$12.50 |-3 |50%"},
        // A hard line break must start a line; CR LF is one break.
        {U"a\nb\r\nc", U"a\n!b\r\n!c"},
        // No break at a no-break space or a word joiner.
        {U"10\u00A0km a\u2060b", U"10\u00A0km |a\u2060b"},
        // Ideographs break on either side; the ideographic full stop and comma close a line.
        {U"踢开大门。然后", U"|踢|开|大|门。|然|后"},
        // Japanese: no line starts with small kana, the prolonged sound mark or a closing mark;
        // none ends with an opening bracket.
        {U"キックしよう「ドア」ー", U"|キッ|ク|し|よ|う|「ド|ア」ー"},
        // Latin next to ideographs may break; a full-width bracket after a letter does not hold.
        {U"OK按钮（确定）", U"OK|按|钮|（确|定）"},
    };
    for (const Case& c : cases) {
        std::u32string expected = c.marked;
        // The first character never takes a mark: a leading '|' in the table is only for reading.
        if (!expected.empty() && expected[0] == U'|') expected.erase(0, 1);
        EXPECT_EQ(Utf8(Marked(c.text)), Utf8(expected));
    }
}

TEST(LineBreak, KeepAllBreaksBetweenWordsOnly) {
    EXPECT_EQ(Utf8(Marked(U"プライバシー ポリシー、次へ", line_break::Words::KeepAll)),
              Utf8(U"プライバシー |ポリシー、|次へ"));
    EXPECT_EQ(Utf8(Marked(U"隐私政策", line_break::Words::KeepAll)), Utf8(U"隐私政策"));
}
