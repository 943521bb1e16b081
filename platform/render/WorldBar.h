#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace qv {

/// A bar that floats over its object in the world and always faces the camera: a
/// health bar over a fighter or the hero. It is data: the desktop program draws every
/// enabled bar on an active object whose `visible` flag is on, as a back quad with the
/// filled part over it from the left, hidden by walls in front like anything else.
class WorldBar : public Component {
public:
    /// Corners of the back and the fill, each bottom left, bottom right, top right, top left.
    struct Quads {
        std::array<Vector3, 4> back;
        std::array<Vector3, 4> fill;
    };

    ~WorldBar() override;

    /// Filled share, 0 (empty) to 1 (full); values outside are clamped, not a number reads 0.
    float fill() const { return m_fill; }
    void SetFill(float fill);
    /// Fill from a current and a largest value (hit points); 0 when `maximum` is not above 0.
    void SetFill(float current, float maximum);

    Color fillColor() const { return m_fillColor; }
    void SetFillColor(Color color) { m_fillColor = color; }
    Color backColor() const { return m_backColor; }
    void SetBackColor(Color color) { m_backColor = color; }
    /// Width and height in metres; each kept at 0 or more.
    Vector2 size() const { return m_size; }
    void SetSize(Vector2 metres);
    /// Metres from the object's position to the bar's centre, in world axes (not turned with
    /// the object), so a bar stays above a fighter that rolls or falls.
    Vector3 offset() const { return m_offset; }
    void SetOffset(Vector3 metres) { m_offset = metres; }
    /// Shown at all (the combat code hides a full bar, or a dead fighter's).
    bool visible() const { return m_visible; }
    void SetVisible(bool on) { m_visible = on; }

    /// Where the bar's centre is now.
    Vector3 WorldCenter() const;
    /// True when the desktop program draws this bar this frame.
    bool IsDrawn() const;
    /// The bar's quads facing a camera whose right and up directions are given.
    Quads QuadsFacing(const Vector3& cameraRight, const Vector3& cameraUp) const;

    /// Every enabled bar on an active object, in the order they were enabled.
    static const std::vector<WorldBar*>& Active();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Leave();

    float m_fill = 1.0f;
    Color m_fillColor{0.2f, 0.85f, 0.25f, 1.0f};
    Color m_backColor{0.1f, 0.1f, 0.1f, 0.75f};
    Vector2 m_size{1.0f, 0.12f};
    Vector3 m_offset{0.0f, 2.2f, 0.0f};
    bool m_visible = true;
    bool m_listed = false;
};

}  // namespace qv
