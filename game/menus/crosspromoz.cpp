/*
 * Puts two neighbouring promotion icons into the two placeholders when the component is enabled,
 * then steps the index so the next showing starts one icon further on.
 */
#include "game/menus/crosspromoz.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/services/Log.h"
#include "platform/ui/Text.h"

namespace qv {

void crosspromoz::OnEnable() { iconshow(); }

void crosspromoz::Show(std::size_t slot, int icon) {
    Image* image = slot < placeholder.size() ? placeholder[slot].Get() : nullptr;
    if (!image) return;
    // Not range-checked here; iconshow passes only indexes it has already brought into range.
    const PromoIcon& shown = icons[static_cast<std::size_t>(icon)];
    image->sprite = shown.sprite;
    image->color = shown.color;
    if (Transform* label = image->transform()->Find("Text")) {
        if (Text* text = label->gameObject()->GetComponent<Text>()) text->SetText(shown.caption);
    }
}

void crosspromoz::iconshow() {
    if (icons.size() < 2 || placeholder.size() < 2) {
        Log::Warning("crosspromoz '" + name() + "': needs two icons and two placeholders (has " +
                     std::to_string(icons.size()) + " and " + std::to_string(placeholder.size()) + "); nothing shown");
        return;
    }
    first = current;
    second = current + 1;
    // The last valid start is size - 2, since the pair needs current + 1 as well: with 3 icons, a
    // current of 2 wraps to 0.
    if (current > static_cast<int>(icons.size()) - 2 || current < 0) {
        current = 0;
        first = 0;
        second = 1;
    }
    Show(0, first);
    Show(1, second);
    if (Animator* animator = GetComponent<Animator>()) animator->Play("crosspromo");
    ++current;
}

}  // namespace qv
