#pragma once
#include <cassert>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"

namespace qv {

/// A 4x4 float matrix stored column-major (OpenGL order): m[col * 4 + row], so the array
/// uploads with glUniformMatrix4fv(..., GL_FALSE, m). Points are columns: M * p.
///
/// Camera convention: view space is left-handed like the world (+x right, +y up, +z forward,
/// the camera looks down +z). Perspective and Ortho map view z = near to GL NDC z = -1 and
/// z = far to +1 with clip w = +z, and keep x right and y up, so no axis is mirrored on the
/// way to the screen: a triangle that looks clockwise to the camera is clockwise in window
/// coordinates (use glFrontFace(GL_CW) for clockwise-wound meshes).
struct Matrix4x4 {
    float m[16] = {1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};

    /// The identity.
    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 Identity() { return {}; }
    static constexpr Matrix4x4 Zero() {
        Matrix4x4 r;
        for (float& v : r.m) {
            v = 0.0f;
        }
        return r;
    }
    static constexpr Matrix4x4 FromColumns(Vector4 c0, Vector4 c1, Vector4 c2, Vector4 c3) {
        Matrix4x4 r;
        r.SetColumn(0, c0);
        r.SetColumn(1, c1);
        r.SetColumn(2, c2);
        r.SetColumn(3, c3);
        return r;
    }

    /// Element at row, col (both 0..3).
    constexpr float& operator()(int row, int col) {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }
    constexpr float operator()(int row, int col) const {
        assert(row >= 0 && row < 4 && col >= 0 && col < 4);
        return m[col * 4 + row];
    }

    constexpr Vector4 GetColumn(int col) const {
        assert(col >= 0 && col < 4);
        return {m[col * 4], m[col * 4 + 1], m[col * 4 + 2], m[col * 4 + 3]};
    }
    constexpr void SetColumn(int col, Vector4 v) {
        assert(col >= 0 && col < 4);
        m[col * 4] = v.x;
        m[col * 4 + 1] = v.y;
        m[col * 4 + 2] = v.z;
        m[col * 4 + 3] = v.w;
    }
    constexpr Vector4 GetRow(int row) const {
        assert(row >= 0 && row < 4);
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    constexpr void SetRow(int row, Vector4 v) {
        assert(row >= 0 && row < 4);
        m[row] = v.x;
        m[4 + row] = v.y;
        m[8 + row] = v.z;
        m[12 + row] = v.w;
    }

    /// Translation part of an affine matrix.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    /// Rotation of a TRS matrix (scale divided out; negative scale is not recovered).
    Quaternion GetRotation() const;
    /// Lengths of the first three columns: the scale of a TRS matrix without shear.
    Vector3 GetLossyScale() const;

    /// Translate(pos) * Rotate(rot) * Scale(scale): scales, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static constexpr Matrix4x4 Translate(Vector3 v) {
        Matrix4x4 r;
        r.m[12] = v.x;
        r.m[13] = v.y;
        r.m[14] = v.z;
        return r;
    }
    static Matrix4x4 Rotate(Quaternion q);
    static constexpr Matrix4x4 Scale(Vector3 v) {
        Matrix4x4 r;
        r.m[0] = v.x;
        r.m[5] = v.y;
        r.m[10] = v.z;
        return r;
    }

    /// Projection for a +z-forward camera to GL clip space (see the class comment).
    /// fovYDeg is the full vertical field of view; aspect is width / height.
    static Matrix4x4 Perspective(float fovYDeg, float aspect, float nearZ, float farZ);
    /// Orthographic projection of the view box to GL NDC, near z to -1 and far z to +1.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    /// World-to-view matrix for a camera at eye looking at target: the inverse of the camera's
    /// world transform TRS(eye, LookRotation(target - eye, up), One). Target at eye keeps the
    /// identity orientation.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::Up());

    float Determinant() const;
    /// General inverse; a singular matrix gives Zero().
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    /// Full projective transform of a point, dividing by w (w == 0 leaves it undivided).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform of a point (ignores the bottom row).
    constexpr Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    /// Transforms a direction: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    /// Exact comparison of all elements.
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
    /// True when every element differs by at most eps.
    static bool Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);
};

}  // namespace qv
