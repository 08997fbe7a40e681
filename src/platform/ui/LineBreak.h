#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Line-break opportunities after the Unicode line-breaking algorithm (UAX #14), for the scripts
// the interface writes: Latin, Chinese and Japanese, with their punctuation, digits and symbols.
// Characters of other scripts take the class of letters (AL). Conditional Japanese starters
// (small kana, the prolonged sound mark) are non-starters, as strict Japanese line breaking
// wants: no line begins with them.
namespace line_break {

enum class Class : uint8_t {
    BK,
    CR,
    LF,
    NL,
    SP,
    ZW,
    ZWJ,
    CM,
    WJ,
    GL,
    OP,
    CL,
    CP,
    QU,
    NS,
    EX,
    SY,
    IS,
    PR,
    PO,
    NU,
    AL,
    ID,
    IN,
    HY,
    BA,
    BB,
    B2,
    CB,
};

Class ClassOf(char32_t c);

// Katakana (and its half-width forms and prolonged sound mark): the letters of loanwords, which
// a label keeps together when it can.
bool IsKatakana(char32_t c);

enum Break : uint8_t {
    kNone = 0,      // no break before this character
    kAllowed = 1,   // a line may start here
    kMandatory = 2, // a line must start here
};

// How strictly words hold together.
enum class Words {
    Normal,  // every opportunity of the algorithm (ideographs and kana break between themselves)
    KeepAll, // no break between two ideographs or kana: only at spaces, punctuation and the like
};

// `out[i]` tells whether a line may start at `text[i]` (out[0] is always kNone).
void Opportunities(const char32_t* text, size_t count, Words words, std::vector<uint8_t>& out);

} // namespace line_break
