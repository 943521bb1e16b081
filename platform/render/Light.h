#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/math/Color.h"

namespace qv {

enum class LightType { Directional, Point, Spot };
enum class LightShadows { None, Hard, Soft };

/// A light as data. Directional lights shine along the object's forward from
/// infinitely far; point lights reach `range` metres around the object; spot lights
/// a cone of `spotAngle` degrees (full angle) along forward, `range` long. Enabled
/// lights on active objects are listed in RenderWorld.
class Light : public Component {
public:
    ~Light() override;

    LightType type() const { return m_type; }
    void SetType(LightType type) { m_type = type; }
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    /// Multiplies the colour; 0 is off. Negative values are read as 0.
    float intensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity > 0.0f ? intensity : 0.0f; }
    /// Metres (point and spot lights); at least 0.
    float range() const { return m_range; }
    void SetRange(float range) { m_range = range > 0.0f ? range : 0.0f; }
    /// Degrees, full cone, 1..179.
    float spotAngle() const { return m_spotAngle; }
    void SetSpotAngle(float degrees);
    LightShadows shadows() const { return m_shadows; }
    void SetShadows(LightShadows shadows) { m_shadows = shadows; }
    /// Layers this light reaches (bit i = layer i).
    std::uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderWorld;

    LightType m_type = LightType::Point;
    Color m_color = Color::White();
    float m_intensity = 1.0f;
    float m_range = 10.0f;
    float m_spotAngle = 30.0f;
    LightShadows m_shadows = LightShadows::None;
    std::uint32_t m_cullingMask = 0xFFFFFFFFu;
    int m_worldSlot = -1;
};

}  // namespace qv
