#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace qv {

/// Hue, saturation and brightness, each 0..1.
struct Hsv {
    float h = 0.0f;
    float s = 0.0f;
    float v = 1.0f;

    static Hsv FromColor(Color c);
    Color ToColor(float alpha = 1.0f) const;
};

/// An on-screen paint palette as garage screens have it: a square of every hue
/// (across) and saturation (full at the top, white at the bottom), with a
/// brightness bar to its right (bright at the top). Pressing or dragging in the
/// square picks hue and saturation, in the bar the brightness; a drag stays with
/// the part it began in. Drawn, and taking the pointer, only while enabled.
///
/// The press flag tells a screen that the player is pressing inside the palette
/// (so a drag there is not also a camera drag): it is set when a press begins in
/// the palette and reads true for as long as that press is held; ClearPressFlag
/// clears what is left of it once the press has ended.
class ColorPicker : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    /// Share of the width the brightness bar takes, and the gap before it.
    static constexpr float kBarShare = 0.14f;
    static constexpr float kGapShare = 0.05f;

    enum class Part { None, Square, Bar };

    /// The parts of a palette laid out in `rect`.
    struct Layout {
        Rect square;
        Rect bar;
        static Layout Of(const Rect& rect);
        /// The part under `point` (screen pixels), if any.
        Part PartAt(Vector2 point) const;
        /// Hue and saturation of a point, clamped onto the square.
        void SquareAt(Vector2 point, float& hue, float& saturation) const;
        /// Brightness of a point, clamped onto the bar.
        float BarAt(Vector2 point) const;
        /// Where the marker for hue/saturation, and for brightness, sit.
        Vector2 SquarePoint(float hue, float saturation) const;
        float BarY(float brightness) const;
    };

    /// The picked colour, with `alpha()` as its alpha.
    Color color() const { return m_hsv.ToColor(m_alpha); }
    Hsv hsv() const { return m_hsv; }
    float alpha() const { return m_alpha; }
    /// Moves the palette's markers onto `c` (channels clamped to 0..1); a grey keeps
    /// the hue it had, so brightening it again does not jump to red. Not-a-number is refused.
    void SetColor(Color c);
    /// As SetColor, without onColorChanged.
    void SetColorWithoutNotify(Color c);
    void SetHsv(Hsv hsv);

    bool pressFlag() const { return m_pressFlag || m_held != Part::None; }
    /// Clears the flag once the press has ended; a held press keeps it set.
    void ClearPressFlag() {
        if (m_held == Part::None) m_pressFlag = false;
    }
    /// The part a held press is working on (None when nothing is held).
    Part heldPart() const { return m_held; }

    /// The colour, when the player changes it.
    Event<Color> onColorChanged;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnDisable() override;

private:
    void Pick(const PointerEventData& data);
    void Set(Hsv hsv, float alpha, bool notify);

    Hsv m_hsv{0.0f, 1.0f, 1.0f};
    float m_alpha = 1.0f;
    bool m_pressFlag = false;
    Part m_held = Part::None;
    int m_pointer = 0;
};

}  // namespace qv
