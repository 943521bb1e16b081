#include "game/menus/GarageUi.h"

#include <utility>

namespace qv {

qv::Button* GarageUi::Button(UiParent parent, std::string name, const UiPlace& place, std::string label,
                             std::function<void()> onClick, Color color, int fontSize) {
    qv::Button* button = UiFactory::Button(parent, std::move(name), place, {}, std::move(onClick));
    button->GetComponent<Image>()->color = color;
    button->pressedColor = Color(0.7f, 0.7f, 0.75f, 1.0f);
    button->disabledColor = Color(0.45f, 0.45f, 0.45f, 0.55f);
    if (!label.empty()) Label(button, "Text", UiPlace::Fill(4.0f), std::move(label), fontSize);
    return button;
}

qv::Text* GarageUi::Label(UiParent parent, std::string name, const UiPlace& place, std::string text, int fontSize,
                          TextAnchor alignment, Color color) {
    qv::Text* label = UiFactory::Text(parent, std::move(name), place, std::move(text), fontSize, alignment, color);
    label->bold = true;
    return label;
}

GameObject* GarageUi::CoinsShortPanel(UiParent parent) {
    qv::Image* shade =
        UiFactory::Image(parent, "Coins_Short_Panel", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    qv::Image* box = UiFactory::Image(shade, "Box", UiPlace::Centered({640.0f, 300.0f}), {}, kPanel);
    Label(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -24.0f}, {600.0f, 64.0f}), "Not enough coins", 44,
          TextAnchor::MiddleCenter, kGold);
    Label(box, "Hint", UiPlace::At(UiAnchor::Top, {0.0f, -100.0f}, {580.0f, 70.0f}),
          "Win levels and missions in the city to earn more.", 26);
    GameObject* panel = shade->gameObject();
    Button(box, "Ok", UiPlace::At(UiAnchor::Bottom, {0.0f, 24.0f}, {220.0f, 72.0f}), "OK",
           [ref = Ref<GameObject>(panel)] {
               if (GameObject* p = ref.Get()) p->SetActive(false);
           });
    panel->SetActive(false);
    return panel;
}

}  // namespace qv
