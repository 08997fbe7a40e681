#pragma once
#include <string>
#include <string_view>
#include <vector>

// UTF-8 text to code points and back. Decoding never fails: every malformed, overlong,
// surrogate or truncated sequence becomes one U+FFFD replacement character.
namespace Utf8 {
constexpr char32_t kReplacement = 0xFFFD;
std::u32string Decode(std::string_view text);
// The same into `out` (replacing what it held, keeping its buffer).
void DecodeInto(std::string_view text, std::u32string& out);
void Append(std::string& out, char32_t codepoint);
// Removes the last code point (a whole multi-byte sequence); nothing when empty.
void PopBack(std::string& text);
size_t Length(std::string_view text);
} // namespace Utf8
