/*
 * Supplies the small pieces the garage panels are put together from: a wrapper that puts the menu
 * click in front of a callback, tinted tiles, bold labels and the pop-up for missing coins.
 * Wrapped callbacks are handed to the MenuLook button makers, and LabelOf reaches into a finished
 * button when its text has to be restyled or rewritten later. Nothing is stored here; the caller
 * keeps the returned pointers.
 */
#include "game/menus/GarageUi.h"

#include <utility>

#include "game/menus/MenuLook.h"

namespace qv {

// Source and callback are captured by value, so the result can outlive the arguments it was made
// from. An empty `onClick` leaves a button that just clicks.
std::function<void()> GarageUi::Clicking(const Ref<AudioSource>& source, std::function<void()> onClick) {
    return [source, onClick = std::move(onClick)] {
        MenuLook::PlayClick(source.Get());
        if (onClick) onClick();
    };
}

qv::Button* GarageUi::Tile(UiParent parent, std::string name, const UiPlace& place, std::string label,
                           std::function<void()> onClick) {
    qv::Button* tile = MenuLook::SecondaryButton(parent, std::move(name), place, std::move(label), std::move(onClick));
    tile->GetComponent<Image>()->color = kTile;
    return tile;
}

qv::Text* GarageUi::Label(UiParent parent, std::string name, const UiPlace& place, std::string text, int fontSize,
                          TextAnchor alignment, Color color) {
    qv::Text* label = UiFactory::Text(parent, std::move(name), place, std::move(text), fontSize, alignment, color);
    label->bold = true;
    return label;
}

qv::Text* GarageUi::LabelOf(qv::Button* button) {
    // A null button or a missing "Text" child gives null, so callers can test the result instead
    // of the button.
    Transform* child = button ? button->transform()->Find("Text") : nullptr;
    return child ? child->gameObject()->GetComponent<qv::Text>() : nullptr;
}

GameObject* GarageUi::CoinsShortPanel(UiParent canvas, const Ref<AudioSource>& source,
                                      std::function<void()> openStore) {
    Image* box = MenuLook::ModalPanel(canvas, "Coins_Short_Panel", {660.0f, 320.0f}, "Not enough coins");
    // ModalPanel hands back the inner box; its parent is the whole pop-up, and that is what gets
    // shown and hidden.
    GameObject* panel = box->transform()->parent()->gameObject();
    Label(box, "Hint", UiPlace::At(UiAnchor::Top, {0.0f, -110.0f}, {600.0f, 70.0f}),
          "Win levels and missions in the city to earn more coins.", 26);
    // Worked out before `openStore` is moved away below. With a store the buttons sit at -130 and
    // 130, each 220 wide, which leaves a gap of 40; alone, OK sits in the middle.
    const float okX = openStore ? -130.0f : 0.0f;
    if (openStore) {
        qv::Button* coins = MenuLook::PrimaryButton(
            box, "Get_Coins", UiPlace::At(UiAnchor::Bottom, {130.0f, 28.0f}, {220.0f, 76.0f}), "GET COINS",
            Clicking(source, [ref = Ref<GameObject>(panel), openStore = std::move(openStore)] {
                if (GameObject* p = ref.Get()) p->SetActive(false);
                openStore();
            }));
        if (qv::Text* label = LabelOf(coins)) label->fontSize = 28;
    }
    MenuLook::BackButton(box, "Ok", UiPlace::At(UiAnchor::Bottom, {okX, 28.0f}, {220.0f, 76.0f}),
                         Clicking(source,
                                  [ref = Ref<GameObject>(panel)] {
                                      if (GameObject* p = ref.Get()) p->SetActive(false);
                                  }),
                         "OK");
    return panel;
}

}  // namespace qv
