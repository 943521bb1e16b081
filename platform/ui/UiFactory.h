#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiPlace.h"

namespace qv {

/// Where a new element goes: any object, transform or component of the parent element.
struct UiParent {
    UiParent(std::nullptr_t) {}
    UiParent(GameObject* object) : target(object) {}
    UiParent(Transform* transform);
    UiParent(const Component* component);
    template <typename T>
    UiParent(const Ref<T>& element) : UiParent(element.Get()) {}
    GameObject* target = nullptr;
};

/// One-line builders for UI elements, for scene builders that make hundreds:
///
///     Canvas* hud = UiFactory::Canvas("HUD");
///     RectTransform* bar = UiFactory::Panel(hud, "TopBar", {0, 1}, {1, 1}, {0, -80}, {0, 0});
///     Text* coins = UiFactory::Text(bar, "Coins", UiPlace::At(UiAnchor::Right, {-20, 0}, {300, 60}), "0");
///     UiFactory::Button(hud, "Pause", UiPlace::At(UiAnchor::TopLeft, {20, -20}, {90, 90}), "II", [] { ... });
///
/// Every element gets a RectTransform; a null parent makes a root object. Including
/// this header brings in every UI element type.
class UiFactory {
public:
    /// A screen-space root canvas covering the window.
    static qv::Canvas* Canvas(std::string name, int sortingOrder = 0, UiParent parent = UiParent(nullptr));
    /// An empty element spanning anchorMin..anchorMax, corners moved by the offsets (canvas units, y up).
    static RectTransform* Panel(UiParent parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 offsetMin = {}, Vector2 offsetMax = {});
    static RectTransform* Panel(UiParent parent, std::string name, const UiPlace& place);
    /// A plain rect in `color` when `sprite` is empty.
    static qv::Image* Image(UiParent parent, std::string name, const UiPlace& place, std::string sprite = {},
                            Color color = Color::White());
    static qv::Text* Text(UiParent parent, std::string name, const UiPlace& place, std::string text, int fontSize = 24,
                          TextAnchor alignment = TextAnchor::MiddleCenter, Color color = Color::White());
    /// An image that is the button's target graphic, with a child "Text" label filling it when `label` is not empty.
    static qv::Button* Button(UiParent parent, std::string name, const UiPlace& place, std::string label = {},
                              std::function<void()> onClick = {}, std::string sprite = {});
    /// A button that holds the touch control `control` down while pressed (registering it), for
    /// action buttons that game code reads through TouchControls like any other input. While
    /// every such button of a control is hidden, keys and pads do not press it either.
    static qv::Button* TouchButton(UiParent parent, std::string name, const UiPlace& place, std::string control,
                                   std::string label = {}, std::string sprite = {});
    /// A plain button that the touch control `control` also clicks (registering it): a key
    /// or pad button bound to the control clicks it while it is shown, and only then.
    static qv::Button* KeyButton(UiParent parent, std::string name, const UiPlace& place, std::string control,
                                 std::string label, std::function<void()> onClick);
    /// Background image with a "Fill" bar and a "Handle" knob the slider keeps in place.
    static qv::Slider* Slider(UiParent parent, std::string name, const UiPlace& place, float minValue = 0.0f,
                              float maxValue = 1.0f, float value = 0.0f);
    /// A box image with a "Checkmark" child shown while on, and a label to its right when given.
    static qv::Toggle* Toggle(UiParent parent, std::string name, const UiPlace& place, std::string label = {},
                              bool isOn = false, ToggleGroup* group = nullptr);
    /// A paint palette (hue and saturation square, brightness bar) starting on `initial`.
    static qv::ColorPicker* ColorPicker(UiParent parent, std::string name, const UiPlace& place,
                                        Color initial = Color::Red());
    /// A clipped "Viewport" filling the view and a "Content" of `contentSize` pinned to its top-left.
    static ScrollRect* ScrollView(UiParent parent, std::string name, const UiPlace& place, Vector2 contentSize,
                                  bool horizontal = false, bool vertical = true);

    /// A bare element with a RectTransform at `place`.
    static RectTransform* Element(UiParent parent, std::string name, const UiPlace& place);
};

}  // namespace qv
