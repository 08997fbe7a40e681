/*
 * Reads the field types that are written as short lists of numbers, plus the text form of colours.
 * The quaternion and colour readers prefill four floats with defaults and let ReadFloats overwrite
 * the leading ones.
 */
#include "platform/core/FieldCodec.h"

#include <cstdlib>

bool ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx,
                size_t* count) {
    // The size is checked before anything is written, so out needs room for maxCount floats and no
    // more.
    if (!j.is_array() || j.size() < minCount || j.size() > maxCount) {
        return ctx.Fail(minCount == maxCount
                            ? fmt::format("expected a list of {} numbers", minCount)
                            : fmt::format("expected a list of {} to {} numbers", minCount, maxCount));
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return ctx.Fail("expected numbers in the list");
        if (!FitsFloat<float>(j[i])) return ctx.Fail(fmt::format("{} is not a finite number", j[i].dump()));
        out[i] = j[i].get<float>();
    }
    if (count) *count = j.size();
    return true;
}

bool FieldCodec<Quaternion>::Read(const Json& j, Quaternion& v, LoadContext& ctx) {
    float f[4] = {0, 0, 0, 1};
    size_t n = 0;
    if (!ReadFloats(j, f, 3, 4, ctx, &n)) return false;
    // The limit is on the squared length, so a length below about 1e-6 is refused: it gives
    // normalized() no usable direction.
    if (n == 4 && f[0] * f[0] + f[1] * f[1] + f[2] * f[2] + f[3] * f[3] < 1e-12f)
        return ctx.Fail("a rotation of four numbers cannot be all zero");
    v = n == 3 ? Quaternion::Euler(f[0], f[1], f[2]) : Quaternion{f[0], f[1], f[2], f[3]}.normalized();
    return true;
}

bool FieldCodec<Color>::Read(const Json& j, Color& v, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            return ctx.Fail("expected a colour like \"#RRGGBB\"");
        char* end = nullptr;
        unsigned long x = std::strtoul(s.c_str() + 1, &end, 16);
        if (*end != '\0') return ctx.Fail("expected a colour like \"#RRGGBB\"");
        // "#FF8000" parses to 0xFF8000 and becomes 0xFF8000FF, fully opaque, so one unpacking
        // serves both lengths.
        if (s.size() == 7) x = (x << 8) | 0xff;
        v = Color(((x >> 24) & 0xff) / 255.0f, ((x >> 16) & 0xff) / 255.0f, ((x >> 8) & 0xff) / 255.0f,
                  (x & 0xff) / 255.0f);
        return true;
    }
    // Alpha stays 1 when the list has three numbers.
    float f[4] = {1, 1, 1, 1};
    if (!ReadFloats(j, f, 3, 4, ctx)) return false;
    v = Color(f[0], f[1], f[2], f[3]);
    return true;
}
