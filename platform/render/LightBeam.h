#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace qv {

/// A tall column of light standing on its object, seen from far across the city: it
/// shows the player where something waits (a level target, a mission marker, the
/// helicopter). It is data: the desktop program draws every enabled beam on an active
/// object whose `visible` flag is on as a glowing band that turns about its upright
/// axis to face the camera, its glow added onto what lies behind it and a narrower core
/// laid over that, without fog, hidden by walls in front. So that it stays a thin line far away instead of vanishing
/// under a pixel, the band widens with distance (`SetWidthPerMetre`).
class LightBeam : public Component {
public:
    /// Corners of the band: bottom left, bottom middle, bottom right, top right, top
    /// middle, top left. The middle runs along the axis at full colour, the sides fade out.
    using Band = std::array<Vector3, 6>;

    ~LightBeam() override;

    /// Colour and strength (alpha) at the foot; the beam fades out towards its top.
    Color color() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    /// Metres from the object's position to the top (kept at 0 or more).
    float height() const { return m_height; }
    void SetHeight(float metres);
    /// Width in metres up close (kept at 0 or more).
    float width() const { return m_width; }
    void SetWidth(float metres);
    /// Extra width per metre of distance from the eye, so a far beam keeps a few pixels.
    float widthPerMetre() const { return m_widthPerMetre; }
    void SetWidthPerMetre(float share);
    /// Shown at all (a beam is hidden while what it marks is in use).
    bool visible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }

    /// The beam's foot, in world space.
    Vector3 Base() const;
    /// True when the desktop program draws this beam this frame.
    bool IsDrawn() const;
    /// Width seen from `eye`: the near width, widened with the distance to the axis.
    float WidthSeenFrom(const Vector3& eye) const;
    /// The band facing `eye`: upright, across the line from the eye to the axis.
    Band BandFacing(const Vector3& eye) const;

    /// Every enabled beam on an active object, in the order they were enabled.
    static const std::vector<LightBeam*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();

    Color m_color{1.0f, 0.8f, 0.2f, 0.7f};
    float m_height = 220.0f;
    float m_width = 3.0f;
    float m_widthPerMetre = 0.008f;
    bool m_visible = true;
    bool m_listed = false;
};

}  // namespace qv
