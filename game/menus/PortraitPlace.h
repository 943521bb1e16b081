#pragma once
#include "platform/core/Component.h"
#include "platform/ui/UiPlace.h"

namespace qv {

/// Moves a menu element between two placements as the window turns between wide
/// and tall (a phone held upright), so the screen keeps its buttons apart and
/// readable at any window size. Sits beside the element's RectTransform.
class PortraitPlace : public Component {
public:
    UiPlace landscape;
    UiPlace portrait;

    /// Adds one to `element`'s object, placed for the current window at once.
    static PortraitPlace* Add(Component* element, const UiPlace& landscape, const UiPlace& portrait);

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Place(bool force);
    int m_placed = -1;
};

}  // namespace qv
