/*
 * Decodes a label into code points and gives each one the style in force at its place. ParseInto
 * walks the text with a stack of styles whose bottom entry is the label's own: an opening tag
 * pushes a changed copy, and a matching closing tag pops it. A tag that ApplyTag refuses leaves
 * the stacks as they were, and its characters are emitted as text. Tags still open at the end need
 * no closing.
 */
#include "platform/ui/TextMarkup.h"

#include <charconv>
#include <cstdlib>

#include "platform/ui/Utf8.h"

namespace TextMarkup {
namespace {

struct Style {
    Color color;
    float size;
    bool bold;
};

int Hex(char32_t c) {
    if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
    if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
    return -1;
}

// Gives an empty string when any character is outside ASCII, which the caller treats as not a tag.
std::string Ascii(const std::u32string& s, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        if (s[i] > 0x7F) return {};
        out.push_back(static_cast<char>(s[i]));
    }
    return out;
}

// Applies the tag between '<' and '>' to the style stacks; false when it is not a tag we know.
bool ApplyTag(const std::string& tag, std::vector<Style>& stack, std::vector<char>& kinds) {
    auto close = [&](char kind) {
        // Only the innermost open tag can be closed: in "<b><size=30>x</b>" the "</b>" meets 's'
        // on top and stays literal.
        if (kinds.empty() || kinds.back() != kind) return false;
        kinds.pop_back();
        stack.pop_back();
        return true;
    };
    if (tag == "/b") return close('b');
    if (tag == "/color") return close('c');
    if (tag == "/size") return close('s');
    Style next = stack.back();
    char kind = 0;
    if (tag == "b") {
        next.bold = true;
        kind = 'b';
    } else if (tag.rfind("color=", 0) == 0) {
        if (!ParseColor(std::string_view(tag).substr(6), next.color)) return false;
        kind = 'c';
    } else if (tag.rfind("size=", 0) == 0) {
        const char* begin = tag.c_str() + 5;
        char* end = nullptr;
        float v = std::strtof(begin, &end);
        // The whole value must be a number, so "30px" fails. Writing !(v > 0) also refuses NaN,
        // and the upper bound refuses infinity.
        if (end == begin || *end != '\0' || !(v > 0) || v > 1000) return false;
        next.size = v;
        kind = 's';
    } else {
        return false;
    }
    stack.push_back(next);
    kinds.push_back(kind);
    return true;
}

} // namespace

bool ParseColor(std::string_view v, Color& out) {
    // Strips one pair of matching quotes; the length check keeps a lone quote from counting as
    // both ends.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'') && v.size() >= 2 && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named kNames[] = {{"white", Color::white()}, {"black", Color::black()},
                                   {"red", Color::red()},     {"green", {0, 1, 0, 1}},
                                   {"blue", {0, 0, 1, 1}},    {"yellow", {1, 0.92f, 0.016f, 1}},
                                   {"grey", Color::grey()},   {"orange", {1, 0.65f, 0, 1}}};
    for (const auto& n : kNames) {
        if (v == n.name) {
            out = n.c;
            return true;
        }
    }
    if (v.size() != 7 && v.size() != 9) return false;
    if (v[0] != '#') return false;
    // Alpha stays 1 when only six digits are given. "#FF8000" gives 1, 128 / 255 = 0.502 and 0.
    float comps[4] = {1, 1, 1, 1};
    for (size_t k = 0; k * 2 + 1 < v.size(); ++k) {
        int hi = Hex(static_cast<char32_t>(v[1 + k * 2])), lo = Hex(static_cast<char32_t>(v[2 + k * 2]));
        if (hi < 0 || lo < 0) return false;
        comps[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // out is written only on success, so a refused colour leaves the caller's value alone.
    out = {comps[0], comps[1], comps[2], comps[3]};
    return true;
}

std::vector<StyledChar> Parse(std::string_view text, bool rich, const Color& color, float size, bool bold) {
    std::vector<StyledChar> out;
    ParseInto(text, rich, color, size, bold, out);
    return out;
}

void ParseInto(std::string_view text, bool rich, const Color& color, float size, bool bold,
               std::vector<StyledChar>& out) {
    // Scratch kept between calls: labels are laid out every frame while they animate.
    static std::u32string cps;
    static std::vector<Style> stack;
    static std::vector<char> kinds;
    Utf8::DecodeInto(text, cps);
    out.clear();
    out.reserve(cps.size());
    // The base style has no entry in kinds, so no closing tag can remove it.
    stack.assign(1, {color, size, bold});
    kinds.clear();
    for (size_t i = 0; i < cps.size(); ++i) {
        if (rich && cps[i] == U'<') {
            size_t end = cps.find(U'>', i + 1);
            if (end != std::u32string::npos) {
                std::string tag = Ascii(cps, i + 1, end);
                if (!tag.empty() && ApplyTag(tag, stack, kinds)) {
                    i = end;
                    continue;
                }
            }
        }
        // A refused tag emits only its '<' and scanning goes on behind it, so in "<<b>x" the first
        // '<' is shown and "<b>" still takes effect.
        const Style& s = stack.back();
        out.push_back({cps[i], s.color, s.size, s.bold});
    }
}

} // namespace TextMarkup
