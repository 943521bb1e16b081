#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Rect.h"

namespace qv {

enum class NavDirection { Up, Down, Left, Right };

/// Marks the button a screen's Back control clicks (Escape, pad B). With several
/// reachable at once (a pop-up over its screen) the top-most wins.
class UiBackButton : public Component {};

/// Keyboard and gamepad use of a menu's buttons: the named controls UiUp, UiDown,
/// UiLeft and UiRight move a focus highlight among the buttons a pointer could press
/// now (reachable: interactable, shown, and not covered by anything above them, so a
/// pop-up keeps the focus inside itself), UiSubmit clicks the focused button, and
/// UiBack clicks the top-most reachable UiBackButton. The first move or submit only
/// shows the highlight (on `firstSelected` when it is reachable, else on the top-left
/// button). When the focused button goes away (its panel closed) the highlight moves
/// to the reachable button nearest to where it was. One per menu scene; scenes without
/// one (the city) leave these controls alone.
class UiNavigation : public Component {
public:
    static constexpr std::string_view kUp = "UiUp";
    static constexpr std::string_view kDown = "UiDown";
    static constexpr std::string_view kLeft = "UiLeft";
    static constexpr std::string_view kRight = "UiRight";
    static constexpr std::string_view kSubmit = "UiSubmit";
    static constexpr std::string_view kBack = "UiBack";

    /// Where the highlight goes first; empty means the top-left reachable button.
    Ref<Button> firstSelected;

    /// The button under the highlight, or null while it is hidden.
    Button* focused() const { return m_focused.Get(); }
    /// Puts the highlight on `button` (null hides it).
    void Focus(Button* button);

    /// Index of the rect a move from `rects[from]` towards `direction` lands on, or -1 when
    /// nothing lies that way. Rects are screen pixels, y down. A candidate lies beyond the
    /// current centre that way and no further off to the side (the gap across, 0 when they
    /// overlap across) than ahead; the nearest wins by the distance ahead plus twice the gap
    /// across, except that a left or right move takes a button of the same row (overlapping
    /// vertically) before any other. Ties go to the lower index.
    static int Choose(const std::vector<Rect>& rects, int from, NavDirection direction);
    /// The top-left rect (smallest top edge, then left edge), -1 for none.
    static int TopLeft(const std::vector<Rect>& rects);
    /// Buttons a pointer could press now, back to front (canvas order, then scene order).
    static std::vector<Button*> Reachable();
    /// The focused button of the navigation that is live now, for drawing the highlight.
    static Button* CurrentFocus();

    bool Move(NavDirection direction);
    /// Clicks the focused button when it is reachable; else only shows the highlight.
    bool Submit();
    /// Clicks the top-most reachable back button; false when there is none.
    bool Back();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// Shows the highlight where a fresh one belongs; true when there was a button for it.
    bool FocusFirst(const std::vector<Button*>& reachable);
    void Refocus(const std::vector<Button*>& reachable);

    Ref<Button> m_focused;
    bool m_shown = false;
    Vector2 m_lastCentre{};
};

}  // namespace qv
