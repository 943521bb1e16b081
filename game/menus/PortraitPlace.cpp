/*
 * Applies one of two placements when the window changes between wide and tall, remembering the
 * last shape so that other frames do nothing.
 */
#include "game/menus/PortraitPlace.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiScreen.h"

namespace qv {

PortraitPlace* PortraitPlace::Add(Component* element, const UiPlace& landscape, const UiPlace& portrait) {
    auto* place = element->gameObject()->AddComponent<PortraitPlace>();
    place->landscape = landscape;
    place->portrait = portrait;
    // Forced, since enabling may already have recorded this shape while the two places were still
    // unset.
    place->Place(true);
    return place;
}

void PortraitPlace::OnEnable() { Place(true); }

void PortraitPlace::LateUpdate() { Place(false); }

void PortraitPlace::Place(bool force) {
    const int tall = UiScreen::height() > UiScreen::width() ? 1 : 0;
    if (!force && tall == m_placed) return;
    if (auto* rt = GetComponent<RectTransform>()) rt->Apply(tall ? portrait : landscape);
    m_placed = tall;
}

}  // namespace qv
