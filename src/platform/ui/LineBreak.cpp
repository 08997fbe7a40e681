/*
 * Decides before which characters a line of text may or must start. ClassOf gives each code point
 * a line-break class, first from a sorted range table and then from broader tests. Opportunities
 * walks the text once, remembering the last class that counts and whether spaces followed it, and
 * settles hard breaks, spaces and closing punctuation itself. It leaves the remaining pairs to
 * NoBreak, a list of rules in which the first match wins. The functions keep no state between
 * calls, and the result holds one entry per character.
 */
#include "platform/ui/LineBreak.h"

#include <algorithm>
#include <iterator>

namespace line_break {

namespace {

// Both ends are inclusive. Entries must stay in ascending order without overlaps, because ClassOf
// finds them by binary search and looks at a single candidate.
struct Range {
    char32_t first, last;
    Class cls;
};

// Ranges of the Unicode Character Database's LineBreak.txt for the characters the interface
// writes, in code point order; a code point in none of them is AL, except the ideographic
// blocks handled in ClassOf.
constexpr Range kRanges[] = {
    {0x0009, 0x0009, Class::BA}, {0x000A, 0x000A, Class::LF}, {0x000B, 0x000C, Class::BK},
    {0x000D, 0x000D, Class::CR}, {0x0020, 0x0020, Class::SP}, {0x0021, 0x0021, Class::EX},
    {0x0022, 0x0022, Class::QU}, {0x0024, 0x0024, Class::PR}, {0x0025, 0x0025, Class::PO},
    {0x0027, 0x0027, Class::QU}, {0x0028, 0x0028, Class::OP}, {0x0029, 0x0029, Class::CP},
    {0x002B, 0x002B, Class::PR}, {0x002C, 0x002C, Class::IS}, {0x002D, 0x002D, Class::HY},
    {0x002E, 0x002E, Class::IS}, {0x002F, 0x002F, Class::SY}, {0x0030, 0x0039, Class::NU},
    {0x003A, 0x003B, Class::IS}, {0x003F, 0x003F, Class::EX}, {0x005B, 0x005B, Class::OP},
    {0x005C, 0x005C, Class::PR}, {0x005D, 0x005D, Class::CP}, {0x007B, 0x007B, Class::OP},
    {0x007C, 0x007C, Class::BA}, {0x007D, 0x007D, Class::CL}, {0x0085, 0x0085, Class::NL},
    {0x00A0, 0x00A0, Class::GL}, {0x00A1, 0x00A1, Class::OP}, {0x00A2, 0x00A2, Class::PO},
    {0x00A3, 0x00A5, Class::PR}, {0x00AB, 0x00AB, Class::QU}, {0x00AD, 0x00AD, Class::BA},
    {0x00B0, 0x00B0, Class::PO}, {0x00B1, 0x00B1, Class::PR}, {0x00B4, 0x00B4, Class::BB},
    {0x00BB, 0x00BB, Class::QU}, {0x00BF, 0x00BF, Class::OP}, {0x0300, 0x036F, Class::CM},
    {0x2000, 0x2006, Class::BA}, {0x2007, 0x2007, Class::GL}, {0x2008, 0x200A, Class::BA},
    {0x200B, 0x200B, Class::ZW}, {0x200C, 0x200C, Class::CM}, {0x200D, 0x200D, Class::ZWJ},
    {0x2010, 0x2010, Class::BA}, {0x2011, 0x2011, Class::GL}, {0x2012, 0x2013, Class::BA},
    {0x2014, 0x2014, Class::B2}, {0x2018, 0x2019, Class::QU}, {0x201C, 0x201D, Class::QU},
    {0x2024, 0x2026, Class::IN}, {0x2028, 0x2029, Class::BK}, {0x202F, 0x202F, Class::GL},
    {0x2030, 0x2037, Class::PO}, {0x2039, 0x203A, Class::QU}, {0x203C, 0x203D, Class::NS},
    {0x2047, 0x2049, Class::NS}, {0x2060, 0x2060, Class::WJ}, {0x20A0, 0x20CF, Class::PR},
    {0x20D0, 0x20FF, Class::CM}, {0x2103, 0x2103, Class::PO}, {0x2109, 0x2109, Class::PO},
    {0x2116, 0x2116, Class::PR}, {0x2212, 0x2213, Class::PR}, {0x22EF, 0x22EF, Class::IN},
    {0x3000, 0x3000, Class::BA}, {0x3001, 0x3002, Class::CL}, {0x3005, 0x3005, Class::NS},
    {0x3008, 0x3008, Class::OP}, {0x3009, 0x3009, Class::CL}, {0x300A, 0x300A, Class::OP},
    {0x300B, 0x300B, Class::CL}, {0x300C, 0x300C, Class::OP}, {0x300D, 0x300D, Class::CL},
    {0x300E, 0x300E, Class::OP}, {0x300F, 0x300F, Class::CL}, {0x3010, 0x3010, Class::OP},
    {0x3011, 0x3011, Class::CL}, {0x3014, 0x3014, Class::OP}, {0x3015, 0x3015, Class::CL},
    {0x3016, 0x3016, Class::OP}, {0x3017, 0x3017, Class::CL}, {0x3018, 0x3018, Class::OP},
    {0x3019, 0x3019, Class::CL}, {0x301A, 0x301A, Class::OP}, {0x301B, 0x301B, Class::CL},
    {0x301C, 0x301C, Class::NS}, {0x301D, 0x301D, Class::OP}, {0x301E, 0x301F, Class::CL},
    {0x303B, 0x303C, Class::NS}, {0x3099, 0x309A, Class::CM}, {0x309B, 0x309E, Class::NS},
    {0x30A0, 0x30A0, Class::NS}, {0x30FB, 0x30FB, Class::NS}, {0x30FC, 0x30FC, Class::NS},
    {0x30FD, 0x30FE, Class::NS}, {0x31F0, 0x31FF, Class::NS}, {0xFE00, 0xFE0F, Class::CM},
    {0xFE10, 0xFE10, Class::IS}, {0xFE11, 0xFE12, Class::CL}, {0xFE13, 0xFE14, Class::IS},
    {0xFE15, 0xFE16, Class::EX}, {0xFE17, 0xFE17, Class::OP}, {0xFE18, 0xFE18, Class::CL},
    {0xFE19, 0xFE19, Class::IN}, {0xFEFF, 0xFEFF, Class::WJ}, {0xFF01, 0xFF01, Class::EX},
    {0xFF04, 0xFF04, Class::PR}, {0xFF05, 0xFF05, Class::PO}, {0xFF08, 0xFF08, Class::OP},
    {0xFF09, 0xFF09, Class::CP}, {0xFF0C, 0xFF0C, Class::CL}, {0xFF0E, 0xFF0E, Class::CL},
    {0xFF1A, 0xFF1B, Class::NS}, {0xFF1F, 0xFF1F, Class::EX}, {0xFF3B, 0xFF3B, Class::OP},
    {0xFF3D, 0xFF3D, Class::CP}, {0xFF5B, 0xFF5B, Class::OP}, {0xFF5D, 0xFF5D, Class::CL},
    {0xFF5F, 0xFF5F, Class::OP}, {0xFF60, 0xFF61, Class::CL}, {0xFF62, 0xFF62, Class::OP},
    {0xFF63, 0xFF64, Class::CL}, {0xFF65, 0xFF65, Class::NS}, {0xFF67, 0xFF70, Class::NS},
    {0xFF9E, 0xFF9F, Class::NS}, {0xFFE0, 0xFFE0, Class::PO}, {0xFFE1, 0xFFE1, Class::PR},
    {0xFFE5, 0xFFE6, Class::PR},
};

// The small kana (conditional Japanese starters, CJ): non-starters here.
bool IsSmallKana(char32_t c) {
    // These code points also lie inside the 0x3003 to 0x33FF block of IsIdeographic, so ClassOf
    // has to ask here first. 0x3041 thus becomes NS and cannot start a line after a letter, while
    // its neighbour 0x3042 becomes ID and can.
    switch (c) {
    case 0x3041:
    case 0x3043:
    case 0x3045:
    case 0x3047:
    case 0x3049:
    case 0x3063:
    case 0x3083:
    case 0x3085:
    case 0x3087:
    case 0x308E:
    case 0x3095:
    case 0x3096:
    case 0x30A1:
    case 0x30A3:
    case 0x30A5:
    case 0x30A7:
    case 0x30A9:
    case 0x30C3:
    case 0x30E3:
    case 0x30E5:
    case 0x30E7:
    case 0x30EE:
    case 0x30F5:
    case 0x30F6:
        return true;
    default:
        return false;
    }
}

// Ideographs, kana, Hangul, full-width forms and pictographs: ID unless listed above.
bool IsIdeographic(char32_t c) {
    // The blocks are deliberately coarse and overlap the table: 0xFF01 falls in the full-width
    // block here, yet it is EX because ClassOf consults the table before this test.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x2FFF) || (c >= 0x3003 && c <= 0x33FF) ||
           (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF01 && c <= 0xFF66) || (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

bool IsLetterLike(Class c) {
    return c == Class::AL;
}

// An opening bracket of East Asian width (full-width), which LB30 does not hold to a letter.
bool IsWideOpen(char32_t c) {
    // The threshold separates the ASCII bracket 0x0028 from the full-width 0xFF08. NoBreak applies
    // it to closing brackets as well, through beforeChar.
    return c >= 0x2E80;
}

// The pair rules LB11, LB12 and LB14 to LB31 for `before` (the last class before any spaces)
// and `after`; `spaces` when spaces stand between them.
bool NoBreak(Class before, char32_t beforeChar, Class after, char32_t afterChar, bool spaces) {
    using C = Class;
    // From here to LB18 the order matters: a rule placed above that line can hold a pair together
    // even across spaces, unless it tests for them itself.
    if (after == C::WJ || (before == C::WJ && !spaces)) return true;                  // LB11
    if (!spaces && before == C::GL) return true;                                      // LB12
    // After a hyphen or another break-after character, a no-break space does not glue, so that
    // pair falls through to the later rules.
    if (!spaces && after == C::GL && before != C::BA && before != C::HY) return true; // LB12a
    if (before == C::OP) return true;                                                 // LB14 (OP SP* ×)
    if (before == C::QU && after == C::OP) return true;                               // LB15
    if ((before == C::CL || before == C::CP) && after == C::NS) return true;          // LB16
    if (before == C::B2 && after == C::B2) return true;                               // LB17
    // Spaces end the search here, so every rule below sees only adjacent characters. In "a b" the
    // b gets a break although LB28 would hold "ab" together.
    if (spaces) return false;                                                         // LB18
    if (after == C::QU || before == C::QU) return true;                               // LB19
    if (after == C::CB || before == C::CB) return false;                              // LB20
    // A hyphen stays on the line of the text before it, and the line may break after it: "a-b"
    // allows a start at b, but "a-5" does not, because LB25 binds a hyphen to a digit.
    if (after == C::BA || after == C::HY || after == C::NS || before == C::BB) return true; // LB21
    if (after == C::IN) return true;                                                        // LB22
    if ((IsLetterLike(before) && after == C::NU) || (before == C::NU && IsLetterLike(after)))
        return true;                                                                             // LB23
    if ((before == C::PR && after == C::ID) || (before == C::ID && after == C::PO)) return true; // LB23a
    if ((before == C::PR || before == C::PO) && IsLetterLike(after)) return true;                // LB24
    if (IsLetterLike(before) && (after == C::PR || after == C::PO)) return true;
    // LB25, as its pairs: numbers with their signs, separators and brackets.
    if ((before == C::CL || before == C::CP || before == C::NU) && (after == C::PO || after == C::PR))
        return true;
    if ((before == C::PO || before == C::PR) && (after == C::OP || after == C::NU)) return true;
    // Keeps "1.5" and "3/4" whole: LB13 in Opportunities holds the separator to the first digit,
    // and this holds the second digit to the separator. A slash before a letter has no such rule,
    // so "and/or" may break before the o.
    if ((before == C::HY || before == C::IS || before == C::NU || before == C::SY) && after == C::NU)
        return true;
    if (IsLetterLike(before) && IsLetterLike(after)) return true; // LB28
    if (before == C::IS && IsLetterLike(after)) return true;      // LB29
    // "f(x" stays together, while a full-width bracket after a letter may start a line.
    if ((IsLetterLike(before) || before == C::NU) && after == C::OP && !IsWideOpen(afterChar))
        return true; // LB30
    if (before == C::CP && (IsLetterLike(after) || after == C::NU) && !IsWideOpen(beforeChar)) return true;
    return false; // LB31
}

} // namespace

Class ClassOf(char32_t c) {
    const Range* end = std::end(kRanges);
    // The search returns the first range starting beyond c, so only the one before it can contain
    // c. For 0x0035 it stops at the range from 0x003A, and the one before, 0x0030 to 0x0039, gives
    // NU. For 0x0041 the one before ends at 0x003F, so the later tests decide and the answer is
    // AL.
    const Range* r = std::upper_bound(std::begin(kRanges), end, c,
                                      [](char32_t v, const Range& range) { return v < range.first; });
    if (r != std::begin(kRanges) && c <= (r - 1)->last) return (r - 1)->cls;
    if (IsSmallKana(c)) return Class::NS;
    if (IsIdeographic(c)) return Class::ID;
    return Class::AL;
}

bool IsKatakana(char32_t c) {
    // The middle dots 0x30FB and 0xFF65 are left out, so words joined by one are not held together
    // across it.
    return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

// The branches run in order of precedence, and the first that fits decides. The state after them
// describes the text to the left of the next character, so it must be updated only once the
// current entry is written.
void Opportunities(const char32_t* text, size_t count, Words words, std::vector<uint8_t>& out) {
    using C = Class;
    out.assign(count, kNone);
    // The first character is read below, so empty text has to leave here, with `out` already
    // emptied of any earlier result.
    if (count == 0) return;
    // LB9/LB10: a combining mark or joiner takes its base's class; one with no base is a letter.
    auto base = [](C c) { return c == C::CM || c == C::ZWJ ? C::AL : c; };
    C before = base(ClassOf(text[0]));
    char32_t beforeChar = text[0];
    bool spaces = false, zeroWidth = before == C::ZW;
    bool hardBefore = before == C::BK || before == C::LF || before == C::NL || before == C::CR;
    for (size_t i = 1; i < count; ++i) {
        const C cls = ClassOf(text[i]);
        const C prev = ClassOf(text[i - 1]);
        // The exception keeps CR LF as one line end. In "\r\nA" the LF gets kNone, and the A gets
        // kMandatory because the LF sets hardBefore again.
        if (hardBefore && !(prev == C::CR && cls == C::LF)) { // LB4, LB5
            out[i] = kMandatory;
        } else if (cls == C::BK || cls == C::CR || cls == C::LF || cls == C::NL || cls == C::SP ||
                   cls == C::ZW) {
            out[i] = kNone; // LB6, LB7
        } else if (zeroWidth) {
            // Comes before the pair rules, so even closing punctuation may start a line after a
            // zero-width space.
            out[i] = kAllowed; // LB8
        } else if (prev == C::ZWJ || ((cls == C::CM || cls == C::ZWJ) && !spaces)) {
            // Looks at the raw previous class, because `before` skips over joiners and would not
            // show one.
            out[i] = kNone; // LB8a, LB9
        } else if (cls == C::CL || cls == C::CP || cls == C::EX || cls == C::IS || cls == C::SY) {
            // Spaces are not tested, so in "a !" the exclamation mark cannot start a line either.
            out[i] = kNone; // LB13
        } else if (words == Words::KeepAll && !spaces && before == C::ID && (cls == C::ID)) {
            // Under Words::Normal the pair 0x4E00 0x4E01 reaches NoBreak and gets kAllowed; here
            // it gets kNone. A space between them lifts the hold.
            out[i] = kNone;
        } else {
            out[i] = NoBreak(before, beforeChar, base(cls), text[i], spaces) ? kNone : kAllowed;
        }
        hardBefore = cls == C::BK || cls == C::LF || cls == C::NL || (cls == C::CR);
        // `before`, `beforeChar` and `zeroWidth` stay as they are, so the next character is still
        // judged against the last one before the spaces. This is how "( a" stays unbroken.
        if (cls == C::SP) {
            spaces = true;
            continue;
        }
        // A mark directly after its base changes nothing, so the next character pairs with the
        // base. After spaces it has no base and becomes a letter itself, which also ends the run
        // of spaces.
        if (cls == C::CM || cls == C::ZWJ) {
            if (spaces) before = C::AL, beforeChar = text[i], spaces = false;
            continue;
        }
        zeroWidth = cls == C::ZW || (zeroWidth && cls == C::SP);
        // The class and its character must change together, since LB30 checks the width of the
        // bracket that `before` stands for.
        before = cls;
        beforeChar = text[i];
        spaces = false;
    }
}

} // namespace line_break
