#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/Ray.h"
#include "platform/render/RenderTexture.h"

namespace qv {

/// What a camera does to its target before drawing.
enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// Part of the target a camera draws into, as fractions (0..1) from the bottom left.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

/// A pixel rectangle of the screen or of a render texture, from the bottom left.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/// A view of the world as data: where it looks from (its object's position and
/// rotation; scale is ignored), how it projects, what it clears and which layers it
/// sees. Cameras draw in `depth` order, lowest first; a camera with a target texture
/// draws into it instead of the screen (the map cameras), and its pixel size is the
/// texture's whatever screen size is passed in.
///
/// View space looks along +z with +y up (see Matrix4x4). An orthographic camera sees
/// `orthographicSize` metres above and below its centre. A negative size is kept as
/// set and turns the picture half a turn (both axes mirrored); the big map relies on
/// that. Screen points are pixels from the bottom left, with z the distance in front
/// of the camera in metres.
class Camera : public Component {
public:
    ~Camera() override;

    /// The first enabled camera on an active object tagged "MainCamera" (in the order
    /// they were enabled), or null.
    static Camera* main();
    /// Every enabled camera on an active object, by depth, lowest first.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { m_orthographic = on; }
    /// Vertical field of view in degrees, kept within 0.01..179.
    float fieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    /// Half the visible height in metres; negative is kept (see the class comment).
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size);
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float metres);
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float metres);
    float depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color backgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color c) { m_backgroundColor = c; }
    /// Layers this camera draws (bit i = layer i).
    std::uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    /// True when objects on `layer` are drawn by this camera.
    bool SeesLayer(int layer) const;
    const ViewportRect& rect() const { return m_rect; }
    void SetRect(ViewportRect rect) { m_rect = rect; }
    const std::shared_ptr<RenderTexture>& targetTexture() const { return m_targetTexture; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { m_targetTexture = std::move(texture); }

    /// The rectangle this camera draws into on a target of that size (the target
    /// texture's size when it has one), the viewport clamped to the target.
    PixelRect pixelRect(int screenWidth, int screenHeight) const;
    /// Width over height of pixelRect; 1 for an empty rectangle.
    float aspect(int screenWidth, int screenHeight) const;

    /// World to view space.
    Matrix4x4 ViewMatrix() const;
    /// View space to GL clip space for a picture `aspect` wide per unit of height.
    Matrix4x4 ProjectionMatrix(float aspect) const;

    /// x, y in pixels from the bottom left of the target; z in metres in front of the
    /// camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 world, int screenWidth, int screenHeight) const;
    /// Like WorldToScreenPoint with x, y as fractions of the camera's rectangle.
    Vector3 WorldToViewportPoint(Vector3 world, int screenWidth, int screenHeight) const;
    /// x, y as fractions of the camera's rectangle, z metres in front of the camera.
    Vector3 ViewportToWorldPoint(Vector3 viewport, int screenWidth, int screenHeight) const;
    /// x, y in pixels, z metres in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen, int screenWidth, int screenHeight) const;
    /// From the near plane through the pixel, away from the camera.
    Ray ScreenPointToRay(Vector2 screen, int screenWidth, int screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;

    Vector3 ScreenToViewport(Vector3 screen, int screenWidth, int screenHeight) const;
    float SafeOrthographicSize() const;

    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    float m_depth = 0.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    ViewportRect m_rect;
    std::shared_ptr<RenderTexture> m_targetTexture;
    int m_worldSlot = -1;
};

}  // namespace qv
