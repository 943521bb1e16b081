/*
 * Turns a camera's settings and its object's pose into view and projection matrices, and converts
 * points between world, viewport and screen pixels. Screen conversions pass through viewport
 * fractions of pixelRect, and the aspect ratio comes from that same rectangle, so a round trip
 * needs the same screen size both ways. Clip planes are stored as given and corrected only when a
 * projection or ray is built. Enabling and disabling the camera updates RenderWorld, whose lists
 * main and allCameras read.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/render/RenderWorld.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

constexpr float kMinNear = 0.01f;
constexpr float kMinDepthRange = 0.01f;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

Camera::~Camera() {
    // The slot starts at -1, and while it is negative the destructor leaves RenderWorld alone.
    if (m_worldSlot >= 0) RenderWorld::Get().Remove(this);
}

Camera* Camera::main() {
    for (Camera* c : RenderWorld::Get().EnabledCameras()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() { return RenderWorld::Get().Cameras(); }

void Camera::OnEnable() { RenderWorld::Get().Add(this); }

void Camera::OnDisable() { RenderWorld::Get().Remove(this); }

void Camera::SetFieldOfView(float degrees) {
    // The check must come before the clamp: std::clamp would pass a NaN straight through, and an
    // infinity would silently become a limit.
    if (!Finite(degrees)) {
        Log::Warning("camera '" + name() + "': field of view is not a number; kept at " +
                     std::to_string(m_fieldOfView));
        return;
    }
    m_fieldOfView = std::clamp(degrees, 0.01f, 179.0f);
}

void Camera::SetOrthographicSize(float size) {
    if (!Finite(size)) {
        Log::Warning("camera '" + name() + "': orthographic size is not a number; kept at " +
                     std::to_string(m_orthographicSize));
        return;
    }
    m_orthographicSize = size;
}

void Camera::SetNearClipPlane(float metres) {
    if (Finite(metres)) m_near = metres;
}

void Camera::SetFarClipPlane(float metres) {
    if (Finite(metres)) m_far = metres;
}

bool Camera::SeesLayer(int layer) const {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. Layer
    // 5, for example, tests bit 0x20.
    return layer >= 0 && layer < 32 && (m_cullingMask & (1u << static_cast<unsigned>(layer))) != 0;
}

PixelRect Camera::pixelRect(int screenWidth, int screenHeight) const {
    if (m_targetTexture) {
        screenWidth = m_targetTexture->width();
        screenHeight = m_targetTexture->height();
    }
    const float w = static_cast<float>(std::max(screenWidth, 0));
    const float h = static_cast<float>(std::max(screenHeight, 0));
    const float x0 = Mathf::Clamp01(m_rect.x);
    const float y0 = Mathf::Clamp01(m_rect.y);
    const float x1 = Mathf::Clamp01(m_rect.x + m_rect.width);
    const float y1 = Mathf::Clamp01(m_rect.y + m_rect.height);
    // The edges are clamped, not the size, so a rectangle hanging over the border loses its outer
    // part: x -0.25 with width 0.5 on 800 pixels gives 0 to 200. A negative width or height ends
    // up as 0.
    return {x0 * w, y0 * h, std::max(x1 - x0, 0.0f) * w, std::max(y1 - y0, 0.0f) * h};
}

float Camera::aspect(int screenWidth, int screenHeight) const {
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    return (r.width > 0.0f && r.height > 0.0f) ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform* t = transform();
    // The inverse of the object's pose: move the camera to the origin first, then undo its
    // rotation. Leaving scale out keeps view z in metres.
    return Matrix4x4::Rotate(Quaternion::Inverse(t->rotation())) * Matrix4x4::Translate(-t->position());
}

float Camera::SafeOrthographicSize() const {
    // A size of exactly 0 would make a singular projection; keep its sign, not its value.
    constexpr float kTiny = 1e-5f;
    if (std::fabs(m_orthographicSize) >= kTiny) return m_orthographicSize;
    return m_orthographicSize < 0.0f ? -kTiny : kTiny;
}

Matrix4x4 Camera::ProjectionMatrix(float aspectRatio) const {
    // Written as a negated comparison so that NaN is caught too.
    if (!(aspectRatio > 0.0f) || !Finite(aspectRatio)) aspectRatio = 1.0f;
    if (m_orthographic) {
        const float s = SafeOrthographicSize();
        // Only planes closer than 0.01 are pushed apart (near 5, far 5 gives far 5.01); a negative
        // near plane or a far plane behind the near one is kept.
        const float farZ = std::fabs(m_far - m_near) < kMinDepthRange ? m_near + kMinDepthRange : m_far;
        return Matrix4x4::Ortho(-s * aspectRatio, s * aspectRatio, -s, s, m_near, farZ);
    }
    // Perspective needs a near plane in front of the eye, so near -1 with far 0 becomes 0.01 and
    // 0.02.
    const float nearZ = std::max(m_near, kMinNear);
    const float farZ = std::max(m_far, nearZ + kMinDepthRange);
    return Matrix4x4::Perspective(m_fieldOfView, aspectRatio, nearZ, farZ);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world, int screenWidth, int screenHeight) const {
    const Matrix4x4 view = ViewMatrix();
    const Vector3 viewPoint = view.MultiplyPoint3x4(world);
    Vector4 clip = ProjectionMatrix(aspect(screenWidth, screenHeight)) * Vector4(viewPoint, 1.0f);
    // On the camera plane itself there is no screen position; keep the sign and avoid a division by zero.
    if (std::fabs(clip.w) < 1e-12f) clip.w = clip.w < 0.0f ? -1e-12f : 1e-12f;
    // Maps -1..1 to 0..1. The z is view depth, not projected depth, so ViewportToWorldPoint can
    // take the result back.
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, viewPoint.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const {
    const Vector3 v = WorldToViewportPoint(world, screenWidth, screenHeight);
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport, int screenWidth, int screenHeight) const {
    const float a = aspect(screenWidth, screenHeight);
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    Vector3 local;
    if (m_orthographic) {
        const float s = SafeOrthographicSize();
        local = {ndcX * s * a, ndcY * s, viewport.z};
    } else {
        const float tanHalf = std::tan(m_fieldOfView * Mathf::kDeg2Rad * 0.5f);
        // The visible half height grows with depth: at 60 degrees and z 10, the top edge lies
        // about 5.77 above the centre. In the orthographic case it stays the same at every depth.
        local = {ndcX * tanHalf * a * viewport.z, ndcY * tanHalf * viewport.z, viewport.z};
    }
    return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ScreenToViewport(Vector3 screen, int screenWidth, int screenHeight) const {
    const PixelRect r = pixelRect(screenWidth, screenHeight);
    // An empty rectangle answers with its middle instead of dividing by zero.
    const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.5f;
    const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.5f;
    return {vx, vy, screen.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const {
    return ViewportToWorldPoint(ScreenToViewport(screen, screenWidth, screenHeight), screenWidth, screenHeight);
}

Ray Camera::ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const {
    const Vector3 v = ScreenToViewport(Vector3(screen, 0.0f), screenWidth, screenHeight);
    // Uses the same lower bound as ProjectionMatrix. At depth 0 every perspective pixel would fall
    // on the camera's own position.
    const float nearZ = m_orthographic ? m_near : std::max(m_near, kMinNear);
    const Vector3 from = ViewportToWorldPoint({v.x, v.y, nearZ}, screenWidth, screenHeight);
    const Vector3 to = ViewportToWorldPoint({v.x, v.y, nearZ + 1.0f}, screenWidth, screenHeight);
    // Two points one metre apart in depth give the direction: slanted away from the centre in
    // perspective, straight forward in orthographic.
    return Ray(from, to - from);
}

}  // namespace qv
