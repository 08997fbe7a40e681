#pragma once
#include <cmath>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

// A 4x4 matrix in column-major order (as GL reads it): m[column * 4 + row]. Points are columns,
// so `a * b` applies b first.
struct Matrix4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Matrix4 Identity() { return {}; }

    // Translation, rotation and scale: scale first, then rotate, then move.
    static Matrix4 TRS(const Vector3& p, const Quaternion& q, const Vector3& s) {
        Matrix4 r;
        const Vector3 axes[3] = {q * Vector3::right() * s.x, q * Vector3::up() * s.y,
                                 q * Vector3::forward() * s.z};
        for (int c = 0; c < 3; ++c) {
            r.at(0, c) = axes[c].x;
            r.at(1, c) = axes[c].y;
            r.at(2, c) = axes[c].z;
        }
        r.at(0, 3) = p.x;
        r.at(1, 3) = p.y;
        r.at(2, 3) = p.z;
        return r;
    }

    // World to camera space for a camera at `p` turned by `q`: x right, y up, z forward.
    static Matrix4 View(const Vector3& p, const Quaternion& q) {
        Matrix4 r;
        const Vector3 axes[3] = {q * Vector3::right(), q * Vector3::up(), q * Vector3::forward()};
        for (int row = 0; row < 3; ++row) {
            r.at(row, 0) = axes[row].x;
            r.at(row, 1) = axes[row].y;
            r.at(row, 2) = axes[row].z;
            r.at(row, 3) = -Vector3::Dot(axes[row], p);
        }
        return r;
    }

    // Camera space (z forward) to GL clip space: near maps to depth -1, far to +1.
    static Matrix4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
        Matrix4 r;
        float f = 1.0f / std::tan(fovYDegrees * 0.5f * 3.14159265f / 180.0f);
        r.at(0, 0) = f / aspect;
        r.at(1, 1) = f;
        r.at(2, 2) = (zFar + zNear) / (zFar - zNear);
        r.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
        r.at(3, 2) = 1.0f;
        r.at(3, 3) = 0.0f;
        return r;
    }

    // A box in camera space (z forward) to GL clip space: near maps to depth -1, far to +1.
    static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4 r;
        r.at(0, 0) = 2.0f / (right - left);
        r.at(1, 1) = 2.0f / (top - bottom);
        r.at(2, 2) = 2.0f / (zFar - zNear);
        r.at(0, 3) = -(right + left) / (right - left);
        r.at(1, 3) = -(top + bottom) / (top - bottom);
        r.at(2, 3) = -(zFar + zNear) / (zFar - zNear);
        return r;
    }

    Matrix4 operator*(const Matrix4& o) const {
        Matrix4 r;
        for (int c = 0; c < 4; ++c) {
            for (int row = 0; row < 4; ++row) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += at(row, k) * o.at(k, c);
                r.at(row, c) = s;
            }
        }
        return r;
    }

    Vector3 MultiplyPoint(const Vector3& v) const {
        return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3),
                at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3),
                at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3)};
    }
};
