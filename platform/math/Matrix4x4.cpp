/*
 * Builds, multiplies and inverts the 4x4 float matrices that carry points between spaces. The code
 * reaches the same 16 floats by flat index or by (row, col), so m[12] and (0, 3) are one element.
 * Orientation work is left to Quaternion: GetRotation and LookAt go through LookRotation, while
 * TRS starts from Rotate and adds scale and position. Results come back as new values and the
 * operands stay unchanged. In a product the right-hand matrix acts first.
 */
#include "platform/math/Matrix4x4.h"

#include <cmath>

#include "platform/math/Mathf.h"

namespace qv {

Quaternion Matrix4x4::GetRotation() const {
    // LookRotation normalizes forward and the right axis it derives, so the column lengths drop
    // out. A zero third column gives the identity.
    return Quaternion::LookRotation(GetColumn(2).ToVector3(), GetColumn(1).ToVector3());
}

Vector3 Matrix4x4::GetLossyScale() const {
    // Lengths carry no sign, so a scale of -2 reads back as 2.
    return {GetColumn(0).ToVector3().Magnitude(), GetColumn(1).ToVector3().Magnitude(),
            GetColumn(2).ToVector3().Magnitude()};
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling the columns of the rotation equals Rotate * Scale without a full product. Scaling
    // the rows would stretch after the rotation instead.
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= scale.x;
        r.m[4 + i] *= scale.y;
        r.m[8 + i] *= scale.z;
    }
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formula needs a unit q, which is not normalized here. A yaw of 90 has y = w = 0.7071, so
    // r(0, 2) = 2 * 0.5 = 1 and +z turns into +x.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r(0, 0) = 1.0f - 2.0f * (yy + zz);
    r(0, 1) = 2.0f * (xy - wz);
    r(0, 2) = 2.0f * (xz + wy);
    r(1, 0) = 2.0f * (xy + wz);
    r(1, 1) = 1.0f - 2.0f * (xx + zz);
    r(1, 2) = 2.0f * (yz - wx);
    r(2, 0) = 2.0f * (xz - wy);
    r(2, 1) = 2.0f * (yz + wx);
    r(2, 2) = 1.0f - 2.0f * (xx + yy);
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float nearZ, float farZ) {
    assert(aspect != 0.0f && nearZ != farZ && fovYDeg > 0.0f && fovYDeg < 180.0f);
    const float f = 1.0f / std::tan(fovYDeg * Mathf::kDeg2Rad * 0.5f);
    // Element (3, 3) must be 0 for clip w to equal view z, so the identity would be a wrong start.
    Matrix4x4 r = Zero();
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    // With near 1 and far 3 these two terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives
    // 3 / 3 = 1.
    r(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    r(3, 2) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    assert(left != right && bottom != top && nearZ != farZ);
    Matrix4x4 r;
    // Each axis gets a scale and a shift. Left 0 and right 10 give 0.2 and -1, so x = 0 lands on
    // -1 and x = 10 on 1.
    r(0, 0) = 2.0f / (right - left);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 2) = 2.0f / (farZ - nearZ);
    r(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    const Quaternion rot = Quaternion::LookRotation(target - eye, up);
    const Vector3 right = rot * Vector3::Right();
    const Vector3 camUp = rot * Vector3::Up();
    const Vector3 forward = rot * Vector3::Forward();
    // The inverse of a rotation is its transpose: the camera axes become the rows.
    Matrix4x4 r;
    // The fourth element is the negated eye position along this axis, which moves eye to the
    // origin.
    r.SetRow(0, {right, -Vector3::Dot(right, eye)});
    r.SetRow(1, {camUp, -Vector3::Dot(camUp, eye)});
    r.SetRow(2, {forward, -Vector3::Dot(forward, eye)});
    return r;
}

float Matrix4x4::Determinant() const {
    const float* a = m;
    // The s terms are minors of columns 0 and 1, the c terms of columns 2 and 3. Each s pairs with
    // the c of the two remaining rows, so their indices add up to 5. Scale (2, 3, 4) gives s0 = 6
    // and c5 = 4, hence 24.
    const float s0 = a[0] * a[5] - a[4] * a[1];
    const float s1 = a[0] * a[6] - a[4] * a[2];
    const float s2 = a[0] * a[7] - a[4] * a[3];
    const float s3 = a[1] * a[6] - a[5] * a[2];
    const float s4 = a[1] * a[7] - a[5] * a[3];
    const float s5 = a[2] * a[7] - a[6] * a[3];
    const float c5 = a[10] * a[15] - a[14] * a[11];
    const float c4 = a[9] * a[15] - a[13] * a[11];
    const float c3 = a[9] * a[14] - a[13] * a[10];
    const float c2 = a[8] * a[15] - a[12] * a[11];
    const float c1 = a[8] * a[14] - a[12] * a[10];
    const float c0 = a[8] * a[13] - a[12] * a[9];
    return s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
}

Matrix4x4 Matrix4x4::Inverse() const {
    // Laplace expansion by 2x2 minors of the column pairs (0,1) and (2,3).
    const float* a = m;
    const float s0 = a[0] * a[5] - a[4] * a[1];
    const float s1 = a[0] * a[6] - a[4] * a[2];
    const float s2 = a[0] * a[7] - a[4] * a[3];
    const float s3 = a[1] * a[6] - a[5] * a[2];
    const float s4 = a[1] * a[7] - a[5] * a[3];
    const float s5 = a[2] * a[7] - a[6] * a[3];
    const float c5 = a[10] * a[15] - a[14] * a[11];
    const float c4 = a[9] * a[15] - a[13] * a[11];
    const float c3 = a[9] * a[14] - a[13] * a[10];
    const float c2 = a[8] * a[15] - a[12] * a[11];
    const float c1 = a[8] * a[14] - a[12] * a[10];
    const float c0 = a[8] * a[13] - a[12] * a[9];
    const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
    // Only an exact zero, an infinity or a NaN stops here; a tiny finite determinant is still
    // divided by.
    if (det == 0.0f || !std::isfinite(det)) {
        return Zero();
    }
    const float inv = 1.0f / det;
    Matrix4x4 r;
    float* b = r.m;
    // Each element is a signed cofactor, already transposed, times 1 / det.
    b[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv;
    b[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv;
    b[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv;
    b[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv;
    b[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv;
    b[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv;
    b[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv;
    b[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv;
    b[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv;
    b[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv;
    b[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv;
    b[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv;
    b[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv;
    b[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv;
    b[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv;
    b[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv;
    return r;
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            r(row, col) = (*this)(col, row);
        }
    }
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += a(row, k) * b(k, col);
            }
            r(row, col) = sum;
        }
    }
    return r;
}

Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    const float* m = a.m;
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    // Setting w to 1 lets the translation column apply. After Perspective the resulting w is the
    // view depth.
    const Vector4 r = *this * Vector4{p, 1.0f};
    if (r.w == 0.0f) {
        return r.ToVector3();
    }
    return r.ToVector3() / r.w;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int i = 0; i < 16; ++i) {
        if (a.m[i] != b.m[i]) {
            return false;
        }
    }
    return true;
}

bool Matrix4x4::Approximately(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute, so large translations must match as closely as rotation
        // elements.
        if (std::fabs(a.m[i] - b.m[i]) > eps) {
            return false;
        }
    }
    return true;
}

}  // namespace qv
