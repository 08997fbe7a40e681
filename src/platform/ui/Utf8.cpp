/*
 * Converts between UTF-8 bytes and code points. Next decodes a single sequence and reports how
 * many bytes it used; DecodeInto repeats it to the end, and PopBack uses it to check where the
 * last character starts.
 */
#include "platform/ui/Utf8.h"

namespace Utf8 {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point starting at text[i] and its byte length; kReplacement for a bad sequence,
// whose length then covers the lead byte and the continuation bytes that belonged to it.
char32_t Next(std::string_view text, size_t i, size_t& length) {
    auto c = static_cast<unsigned char>(text[i]);
    length = 1;
    if (c < 0x80) return c;
    int need = 0;
    char32_t cp = 0, min = 0;
    if ((c & 0xE0) == 0xC0) {
        need = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        need = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        need = 3, cp = c & 0x07, min = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 1; k <= need; ++k) {
        // The byte that breaks the sequence is not consumed, so it is decoded afresh: E2 82 41
        // gives one replacement, then 'A'.
        if (i + k >= text.size() || !IsContinuation(static_cast<unsigned char>(text[i + k]))) {
            length = k;
            return kReplacement;
        }
        cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    }
    length = need + 1;
    // min catches overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

} // namespace

std::u32string Decode(std::string_view text) {
    std::u32string out;
    DecodeInto(text, out);
    return out;
}

void DecodeInto(std::string_view text, std::u32string& out) {
    out.clear();
    // Each code point takes at least one byte, so the byte count is enough room.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        out.push_back(Next(text, i, len));
        i += len;
    }
}

void Append(std::string& out, char32_t cp) {
    // Surrogates and values beyond Unicode's range are written as the replacement character, so
    // the output stays valid UTF-8.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        // For example U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

void PopBack(std::string& text) {
    if (text.empty()) return;
    size_t i = text.size() - 1;
    // Step back over at most three continuation bytes to the lead byte.
    for (int k = 0; k < 3 && i > 0 && IsContinuation(static_cast<unsigned char>(text[i])); ++k)
        --i;
    size_t len = 1;
    Next(text, i, len);
    // In 41 80 the step back lands on 'A', whose length 1 doesn't reach the end, so only the 80
    // goes.
    if (i + len != text.size()) i = text.size() - 1; // a stray byte: drop it alone
    text.erase(i);
}

// Counts code points, with each malformed sequence as one.
size_t Length(std::string_view text) {
    return Decode(text).size();
}

} // namespace Utf8
