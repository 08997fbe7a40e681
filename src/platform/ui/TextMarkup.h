#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

// One character of a label with its style.
struct StyledChar {
    char32_t codepoint;
    Color color;
    float size; // canvas units
    bool bold;
};

// Turns a label's UTF-8 text into styled characters. With `rich`, the tags <b>...</b>,
// <color=#RRGGBB[AA]>...</color> (or a few colour names) and <size=N>...</size> change the
// style of what they enclose; anything that is not a well-formed tag stays literal text.
namespace TextMarkup {
std::vector<StyledChar> Parse(std::string_view text, bool rich, const Color& color, float size, bool bold);
// The same into `out` (replacing what it held, keeping its buffer; main thread).
void ParseInto(std::string_view text, bool rich, const Color& color, float size, bool bold,
               std::vector<StyledChar>& out);
bool ParseColor(std::string_view value, Color& out);
} // namespace TextMarkup
