#pragma once
#include <fmt/core.h>

#include "platform/core/FieldCodec.h"
#include "platform/core/Vector3.h"

// A size in data whose three components must be positive (collider sizes): a zero or negative
// extent is a load error instead of a degenerate shape.
struct Extent3 {
    Vector3 value = Vector3::one();
};

template <> struct FieldCodec<Extent3> {
    static bool Read(const Json& j, Extent3& v, LoadContext& ctx) {
        Vector3 s;
        if (!ReadFloats(j, &s.x, 3, 3, ctx)) return false;
        if (s.x <= 0 || s.y <= 0 || s.z <= 0) {
            return ctx.Fail(fmt::format("size [{}, {}, {}] must be positive on every axis", s.x, s.y, s.z));
        }
        v.value = s;
        return true;
    }
    static void Write(const Extent3& v, Json& out) { JsonField::SetNumbers(out, &v.value.x, 3); }
};
