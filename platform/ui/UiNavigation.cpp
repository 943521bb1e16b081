/*
 * Runs a focus highlight over the menu buttons from named controls. Update reads the controls and
 * calls Move, Submit and Back, and each of these builds a fresh Reachable list by raycasting at
 * the button centres, so nothing about the layout is cached between calls. Choose and TopLeft work
 * on plain rects and return indices into that list. The state between frames is the focused
 * button, whether the highlight is on, and the last centre it was seen at, which Refocus uses when
 * the button is lost. Live holds the navigation that CurrentFocus answers for.
 */
#include "platform/ui/UiNavigation.h"

#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiScreen.h"

namespace qv {
namespace {

// A Ref is kept so that a destroyed navigation reads as null and does not dangle.
Ref<UiNavigation>& Live() {
    static Ref<UiNavigation> live;
    return live;
}

/// Added to the score of a button off the row of a sideways move, so any in the row wins.
constexpr float kOffLine = 1.0e6f;

// Gap between the spans [a0, a1] and [b0, b1]; 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) {
    // For [20, 30] and [0, 12] this gives 8; with the spans swapped the next test gives the same
    // 8. Touching spans give 0.
    if (b1 < a0) return a0 - b1;
    if (b0 > a1) return b0 - a1;
    return 0.0f;
}

// The walk starts at the hit itself, so an object counts as under itself. A null hit gives false.
bool IsUnder(const GameObject* hit, const GameObject* root) {
    for (const GameObject* o = hit; o; o = o->parent()) {
        if (o == root) return true;
    }
    return false;
}

Rect ScreenRect(const Button& button) {
    const RectTransform* rect = button.GetComponent<RectTransform>();
    return rect ? rect->ComputeScreenRect(UiScreen::width(), UiScreen::height()) : Rect{};
}

// Keeps the order and length of the input, so an index found among the rects is also an index into
// the buttons.
std::vector<Rect> Rects(const std::vector<Button*>& buttons) {
    std::vector<Rect> rects;
    rects.reserve(buttons.size());
    for (const Button* b : buttons) rects.push_back(ScreenRect(*b));
    return rects;
}

// Gives -1 for a null button too, since Reachable never puts null in its list; callers rely on
// this for a lost focus.
int IndexOf(const std::vector<Button*>& buttons, const Button* button) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i] == button) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

int UiNavigation::Choose(const std::vector<Rect>& rects, int from, NavDirection direction) {
    // Also covers an empty list, where no index is valid.
    if (from < 0 || from >= static_cast<int>(rects.size())) return -1;
    const Rect& here = rects[static_cast<std::size_t>(from)];
    const Vector2 c = here.center();
    int best = -1;
    float bestScore = 0.0f;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) == from) continue;
        const Rect& r = rects[i];
        // Empty rects are skipped, not removed, so the indices still match the caller's list.
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        const Vector2 d = r.center() - c;
        float along = 0.0f;
        float across = 0.0f;
        switch (direction) {
            // Screen y grows downwards, so up is the negative direction.
            case NavDirection::Up: along = -d.y; break;
            case NavDirection::Down: along = d.y; break;
            case NavDirection::Left: along = -d.x; break;
            case NavDirection::Right: along = d.x; break;
        }
        if (direction == NavDirection::Up || direction == NavDirection::Down) {
            across = Gap(here.x, here.xMax(), r.x, r.xMax());
        } else {
            across = Gap(here.y, here.yMax(), r.y, r.yMax());
        }
        // Beyond the centre that way (half a pixel keeps one row from counting as above or
        // below itself), and no further off to the side than ahead: within about 45 degrees.
        if (along <= 0.5f || across > along) continue;
        // Sideways, the buttons of the same row come before any off it (a title bar's
        // buttons lead to each other, not down into the screen).
        const bool sideways = direction == NavDirection::Left || direction == NavDirection::Right;
        // Moving down, a button 100 ahead with no gap scores 100 and beats one 60 ahead with a gap
        // of 30, which scores 120. Moving right, a button 800 away in the same row scores 800,
        // while one 50 ahead and 10 off the row scores 1000070.
        const float score = (sideways && across > 0.0f ? kOffLine : 0.0f) + along + 2.0f * across;
        // The test on best is needed because bestScore starts at 0, which no real score could
        // beat.
        if (best < 0 || score < bestScore) {
            best = static_cast<int>(i);
            bestScore = score;
        }
    }
    return best;
}

int UiNavigation::TopLeft(const std::vector<Rect>& rects) {
    int best = -1;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect& r = rects[i];
        if (r.width <= 0.0f || r.height <= 0.0f) continue;
        if (best < 0) {
            best = static_cast<int>(i);
            continue;
        }
        const Rect& b = rects[static_cast<std::size_t>(best)];
        // Tops within half a pixel count as one row: with the best at x 200, y 100, a rect at x
        // 20, y 100.3 replaces it for being further left.
        if (r.y < b.y - 0.5f || (std::fabs(r.y - b.y) <= 0.5f && r.x < b.x)) best = static_cast<int>(i);
    }
    return best;
}

std::vector<Button*> UiNavigation::Reachable() {
    std::vector<Button*> out;
    const float w = UiScreen::width();
    const float h = UiScreen::height();
    // Draw order makes the list run back to front, and Back depends on that when it searches from
    // the end.
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder()) {
        if (canvas->renderMode != CanvasRenderMode::ScreenSpaceOverlay) continue;
        for (Button* button : canvas->gameObject()->GetComponentsInChildren<Button>()) {
            if (!button->IsInteractable()) continue;
            const Rect r = ScreenRect(*button);
            if (r.width <= 0.0f || r.height <= 0.0f) continue;
            // Covered buttons (under a pop-up, scrolled out of view, off screen) are out of reach.
            const GameObject* hit = UiEventSystem::Raycast(r.center(), w, h);
            // The hit is often a child such as the label, so anything under the button counts.
            // Only the centre is tested: a button with its centre covered is left out even if its
            // edges show.
            if (hit && IsUnder(hit, button->gameObject())) out.push_back(button);
        }
    }
    return out;
}

Button* UiNavigation::CurrentFocus() {
    const UiNavigation* live = Live().Get();
    return live && live->isActiveAndEnabled() ? live->focused() : nullptr;
}

// The centre is stored now because the button may no longer exist when Refocus needs a place to
// search from. Hiding the highlight leaves the old centre alone.
void UiNavigation::Focus(Button* button) {
    m_focused = button;
    m_shown = button != nullptr;
    if (button) m_lastCentre = ScreenRect(*button).center();
}

bool UiNavigation::FocusFirst(const std::vector<Button*>& reachable) {
    if (Button* first = firstSelected.Get(); first && IndexOf(reachable, first) >= 0) {
        Focus(first);
        return true;
    }
    const int i = TopLeft(Rects(reachable));
    if (i < 0) return false;
    Focus(reachable[static_cast<std::size_t>(i)]);
    return true;
}

// With nothing reachable the focus becomes null, but m_shown and m_lastCentre stay, so a later
// Update tries again and the highlight returns near the same place.
void UiNavigation::Refocus(const std::vector<Button*>& reachable) {
    Button* nearest = nullptr;
    float best = 0.0f;
    for (Button* b : reachable) {
        const float d = (ScreenRect(*b).center() - m_lastCentre).SqrMagnitude();
        if (!nearest || d < best) {
            nearest = b;
            best = d;
        }
    }
    m_focused = nearest;
    if (nearest) m_lastCentre = ScreenRect(*nearest).center();
}

bool UiNavigation::Move(NavDirection direction) {
    const std::vector<Button*> reachable = Reachable();
    const int from = IndexOf(reachable, m_focused.Get());
    // With no highlight, or with its button out of reach, there is no place to move from, so the
    // direction is ignored.
    if (!m_shown || from < 0) return FocusFirst(reachable);
    const int to = Choose(Rects(reachable), from, direction);
    // Nothing lies that way: the focus stays where it is, without wrapping round.
    if (to < 0) return false;
    Focus(reachable[static_cast<std::size_t>(to)]);
    return true;
}

bool UiNavigation::Submit() {
    const std::vector<Button*> reachable = Reachable();
    Button* button = m_focused.Get();
    // A null button also ends here, so the Click below has a valid pointer.
    if (!m_shown || IndexOf(reachable, button) < 0) {
        FocusFirst(reachable);
        return false;
    }
    return button->Click();
}

// Does not look at m_shown, so Back works before any highlight has appeared.
bool UiNavigation::Back() {
    const std::vector<Button*> reachable = Reachable();
    for (auto it = reachable.rbegin(); it != reachable.rend(); ++it) {
        if ((*it)->GetComponent<UiBackButton>()) return (*it)->Click();
    }
    return false;
}

void UiNavigation::Awake() {
    for (std::string_view name : {kUp, kDown, kLeft, kRight, kSubmit, kBack})
        TouchControls::RegisterButton(std::string(name));
}

void UiNavigation::OnEnable() { Live() = this; }

void UiNavigation::OnDisable() {
    // Clears the slot only if it is still ours: when another navigation was enabled after this
    // one, disabling this one must not remove it.
    if (Live().Get() == this) Live() = Ref<UiNavigation>();
}

void UiNavigation::Update() {
    // These are separate tests, so controls pressed in one frame act in turn: with the highlight
    // showing, right and submit together click the button just moved to.
    if (TouchControls::GetButtonDown(kUp)) Move(NavDirection::Up);
    if (TouchControls::GetButtonDown(kDown)) Move(NavDirection::Down);
    if (TouchControls::GetButtonDown(kLeft)) Move(NavDirection::Left);
    if (TouchControls::GetButtonDown(kRight)) Move(NavDirection::Right);
    if (TouchControls::GetButtonDown(kSubmit)) Submit();
    if (TouchControls::GetButtonDown(kBack)) Back();
    if (!m_shown) return;
    // A highlight whose button went away (its panel closed, a pop-up covered it) moves
    // to the nearest button still in reach, so a keyboard player never loses it.
    const std::vector<Button*> reachable = Reachable();
    if (Button* button = m_focused.Get(); button && IndexOf(reachable, button) >= 0) {
        // The button may move while focused, as in a scrolling list, so its centre is refreshed
        // each frame to keep Refocus searching from where it was last seen.
        m_lastCentre = ScreenRect(*button).center();
        return;
    }
    Refocus(reachable);
}

}  // namespace qv
