#pragma once
// Small vector sums for the physics module's own per-joint work, four lanes at a time where the
// target has them: three floats in one register (the fourth lane carries nothing), and a 3x3
// matrix by its columns. Only this module's vector code uses them (namespace simd).
#include <btBulletDynamicsCommon.h>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace simd {

#if defined(__SSE__)
using Lanes = __m128;
inline Lanes In(const btVector3& v) {
    return _mm_loadu_ps(static_cast<const btScalar*>(v));
}
inline void Store(btVector3& out, Lanes v) {
    _mm_storeu_ps(static_cast<btScalar*>(out), v);
}
// Three floats, the fourth left as it is.
inline void Store3(btScalar* out, Lanes v) {
    _mm_storel_pi(reinterpret_cast<__m64*>(out), v);
    _mm_store_ss(out + 2, _mm_movehl_ps(v, v));
}
// (y, z, x)
inline Lanes Yzx(Lanes a) {
    return _mm_shuffle_ps(a, a, _MM_SHUFFLE(3, 0, 2, 1));
}
#else
typedef float Lanes __attribute__((vector_size(16)));
inline Lanes In(const btVector3& v) {
    return Lanes{v.x(), v.y(), v.z(), 0};
}
inline void Store(btVector3& out, Lanes v) {
    out = btVector3(v[0], v[1], v[2]);
}
inline void Store3(btScalar* out, Lanes v) {
    out[0] = v[0], out[1] = v[1], out[2] = v[2];
}
inline Lanes Yzx(Lanes a) {
    return Lanes{a[1], a[2], a[0], a[3]};
}
#endif
inline btVector3 Out(Lanes v) {
    return btVector3(v[0], v[1], v[2]);
}
inline float Dot(Lanes a, Lanes b) {
    Lanes t = a * b;
    return t[0] + t[1] + t[2];
}
// Four dot products at once, a lane each, each summed in the order of Dot.
inline Lanes Dot4(Lanes a0, Lanes b0, Lanes a1, Lanes b1, Lanes a2, Lanes b2, Lanes a3, Lanes b3) {
#if defined(__SSE__)
    Lanes x = a0 * b0, y = a1 * b1, z = a2 * b2, w = a3 * b3;
    _MM_TRANSPOSE4_PS(x, y, z, w);
    return x + y + z;
#else
    return Lanes{Dot(a0, b0), Dot(a1, b1), Dot(a2, b2), Dot(a3, b3)};
#endif
}
inline Lanes Cross(Lanes a, Lanes b) {
    return Yzx(a * Yzx(b) - Yzx(a) * b);
}
inline Lanes Normalized(Lanes v) {
    return v * (1.0f / btSqrt(Dot(v, v)));
}

struct Columns {
    Lanes c[3] = {};

    Columns() = default;
    explicit Columns(const btMatrix3x3& m) {
#if defined(__SSE__)
        Lanes r0 = In(m[0]), r1 = In(m[1]), r2 = In(m[2]), r3 = _mm_setzero_ps();
        _MM_TRANSPOSE4_PS(r0, r1, r2, r3);
        c[0] = r0, c[1] = r1, c[2] = r2;
#else
        for (int j = 0; j < 3; ++j)
            c[j] = Lanes{m[0][j], m[1][j], m[2][j], 0};
#endif
    }
    Lanes operator*(Lanes v) const {
        return c[0] * v[0] + c[1] * v[1] + c[2] * v[2];
    }
    // Solves M x = v (Cramer's rule); false when M is singular.
    bool Solve(Lanes v, Lanes& x) const {
        Lanes c12 = Cross(c[1], c[2]), c20 = Cross(c[2], c[0]), c01 = Cross(c[0], c[1]);
        float det = Dot(c[0], c12);
        if (btFabs(det) < 1e-12f) return false;
        x = Lanes{Dot(v, c12), Dot(v, c20), Dot(v, c01), 0} / det;
        return true;
    }
};

} // namespace simd
