/*
 * Builds UI elements that come out already wired. Element creates the object under its parent and
 * gives it a placed RectTransform; the other builders reach it directly or through Image or
 * Button, then add their own components. Composite controls follow one order: the child parts
 * first, then the controlling component that points at them, then the starting value through a
 * setter that does not notify. TouchButton and KeyButton also tie their button to a named control
 * in TouchControls and hand over a callback that reports whether the button is shown, hidden or
 * gone.
 */
#include "platform/ui/UiFactory.h"

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/TouchControls.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlClick.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace qv {

// Null is tested before the call, so a null transform ends as a null target, just like passing
// nullptr.
UiParent::UiParent(Transform* transform) : target(transform ? transform->gameObject() : nullptr) {}

UiParent::UiParent(const Component* component) : target(component ? component->gameObject() : nullptr) {}

// The target is a raw pointer read right away, so the parent has to be alive during the call. A
// null target passes a null parent transform to Create.
RectTransform* UiFactory::Element(UiParent parent, std::string name, const UiPlace& place) {
    GameObject* object = GameObject::Create(std::move(name), parent.target ? parent.target->transform() : nullptr);
    auto* rt = object->AddComponent<RectTransform>();
    rt->Apply(place);
    return rt;
}

qv::ColorPicker* UiFactory::ColorPicker(UiParent parent, std::string name, const UiPlace& place, Color initial) {
    auto* picker = Element(parent, std::move(name), place)->gameObject()->AddComponent<qv::ColorPicker>();
    picker->SetColorWithoutNotify(initial);
    return picker;
}

// Canvases with a higher sortingOrder are hit-tested first by UiEventSystem, so a pop-up needs a
// larger number than the screen it covers.
qv::Canvas* UiFactory::Canvas(std::string name, int sortingOrder, UiParent parent) {
    RectTransform* rt = Element(parent, std::move(name), UiPlace::Fill());
    auto* canvas = rt->gameObject()->AddComponent<qv::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// No graphic or pointer handler is added, so by the hit-test rules a panel does not stop the
// pointer by itself.
RectTransform* UiFactory::Panel(UiParent parent, std::string name, Vector2 anchorMin, Vector2 anchorMax,
                                Vector2 offsetMin, Vector2 offsetMax) {
    return Element(parent, std::move(name), UiPlace::Stretch(anchorMin, anchorMax, offsetMin, offsetMax));
}

RectTransform* UiFactory::Panel(UiParent parent, std::string name, const UiPlace& place) {
    return Element(parent, std::move(name), place);
}

qv::Image* UiFactory::Image(UiParent parent, std::string name, const UiPlace& place, std::string sprite, Color color) {
    auto* image = Element(parent, std::move(name), place)->gameObject()->AddComponent<qv::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

qv::Text* UiFactory::Text(UiParent parent, std::string name, const UiPlace& place, std::string text, int fontSize,
                          TextAnchor alignment, Color color) {
    auto* label = Element(parent, std::move(name), place)->gameObject()->AddComponent<qv::Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->color = color;
    return label;
}

// The label is a child of the button, so a press that hits the text still finds the button on the
// way up to the root canvas.
qv::Button* UiFactory::Button(UiParent parent, std::string name, const UiPlace& place, std::string label,
                              std::function<void()> onClick, std::string sprite) {
    qv::Image* background = Image(parent, std::move(name), place, std::move(sprite));
    auto* button = background->gameObject()->AddComponent<qv::Button>();
    button->targetGraphic = background;
    if (!label.empty())
        Text(button, "Text", UiPlace::Fill(), std::move(label), 24, TextAnchor::MiddleCenter, Color::Black());
    // Calling an empty std::function throws, so only a real callback is added.
    if (onClick) button->onClick += std::move(onClick);
    return button;
}

// No click callback is passed on: the button acts through BindHold, which turns press and release
// into the control's own.
qv::Button* UiFactory::TouchButton(UiParent parent, std::string name, const UiPlace& place, std::string control,
                                   std::string label, std::string sprite) {
    qv::Button* button = Button(parent, std::move(name), place, std::move(label), {}, std::move(sprite));
    button->control = control;
    TouchControls::RegisterButton(control);
    // The callback can outlive the button, so it holds a Ref and not a raw pointer; once the
    // object is destroyed, Get gives null and the answer is Gone.
    TouchControls::AddOnScreenButton(control, [object = Ref<GameObject>(button->gameObject())] {
        const GameObject* o = object.Get();
        if (!o) return TouchControls::OnScreen::Gone;
        // activeInHierarchy also takes in the parents, so closing the panel around the button
        // counts as hiding it.
        return o->activeInHierarchy() ? TouchControls::OnScreen::Shown : TouchControls::OnScreen::Hidden;
    });
    // The name is moved here because this is its last use; the lines above need it intact and take
    // copies.
    button->BindHold([control = std::move(control)](bool held) {
        if (held) {
            TouchControls::PressButton(control);
        } else {
            TouchControls::ReleaseButton(control);
        }
    });
    return button;
}

// Unlike TouchButton there is no BindHold: a pointer press is an ordinary click and does not hold
// the control down. The key side comes from ControlClick.
qv::Button* UiFactory::KeyButton(UiParent parent, std::string name, const UiPlace& place, std::string control,
                                 std::string label, std::function<void()> onClick) {
    qv::Button* button = Button(parent, std::move(name), place, std::move(label), std::move(onClick));
    button->control = control;
    button->gameObject()->AddComponent<ControlClick>();
    TouchControls::RegisterButton(control);
    TouchControls::AddOnScreenButton(control, [object = Ref<GameObject>(button->gameObject())] {
        const GameObject* o = object.Get();
        if (!o) return TouchControls::OnScreen::Gone;
        return o->activeInHierarchy() ? TouchControls::OnScreen::Shown : TouchControls::OnScreen::Hidden;
    });
    return button;
}

qv::Slider* UiFactory::Slider(UiParent parent, std::string name, const UiPlace& place, float minValue, float maxValue,
                              float value) {
    qv::Image* background = Image(parent, std::move(name), place, {}, Color::Gray());
    GameObject* object = background->gameObject();
    // Fill is made before Handle because later siblings lie on top, which keeps the knob above the
    // bar.
    qv::Image* fill = Image(object, "Fill", UiPlace::Fill(), {}, Color::White());
    qv::Image* handle = Image(object, "Handle", UiPlace::Centered({30.0f, 0.0f}), {}, Color::White());
    RectTransform* handleRect = handle->GetComponent<RectTransform>();
    // Stretching the anchors from bottom to top with a height of 0 makes the knob as tall as the
    // slider: on a slider 40 units high it is 30 by 40.
    handleRect->anchorMin.y = 0.0f;
    handleRect->anchorMax.y = 1.0f;
    auto* slider = object->AddComponent<qv::Slider>();
    slider->targetGraphic = handle;
    slider->fillRect = fill->GetComponent<RectTransform>();
    slider->handleRect = handleRect;
    slider->minValue = minValue;
    slider->maxValue = maxValue;
    // The value comes after the range and the rects, so the slider already has both when it takes
    // it.
    slider->SetValueWithoutNotify(value);
    return slider;
}

qv::Toggle* UiFactory::Toggle(UiParent parent, std::string name, const UiPlace& place, std::string label, bool isOn,
                              ToggleGroup* group) {
    RectTransform* root = Element(parent, std::move(name), place);
    GameObject* object = root->gameObject();
    // The box is a square as tall as the toggle. A height of 60 gives a box of 60, a checkmark
    // inset of 9 and a label starting at 70. A height of zero or less, as a stretched place can
    // have, falls back to 40, with an inset of 6 and a label at 50.
    const float box = place.sizeDelta.y > 0.0f ? place.sizeDelta.y : 40.0f;
    qv::Image* background = Image(object, "Background", UiPlace::At(UiAnchor::Left, {}, {box, box}));
    qv::Image* check = Image(background, "Checkmark", UiPlace::Fill(box * 0.15f), {}, Color::Black());
    if (!label.empty()) {
        Text(object, "Label", UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {box + 10.0f, 0.0f}),
             std::move(label), 24, TextAnchor::MiddleLeft);
    }
    auto* toggle = object->AddComponent<qv::Toggle>();
    toggle->targetGraphic = background;
    toggle->graphic = check;
    // The mark starts hidden, so a toggle that begins off shows none whatever the setter below
    // does for an unchanged value.
    check->SetEnabled(false);
    toggle->SetIsOnWithoutNotify(isOn);
    // The group is joined last, when the toggle already has its starting state.
    if (group) toggle->SetGroup(group);
    return toggle;
}

ScrollRect* UiFactory::ScrollView(UiParent parent, std::string name, const UiPlace& place, Vector2 contentSize,
                                  bool horizontal, bool vertical) {
    // The image is invisible but can still be hit, which lets a drag begin in a gap between the
    // content's elements.
    qv::Image* background = Image(parent, std::move(name), place, {}, Color::Clear());
    GameObject* object = background->gameObject();
    RectTransform* viewport = Element(object, "Viewport", UiPlace::Fill());
    // The mask clips hit testing too, so content scrolled out of the viewport cannot be pressed.
    viewport->gameObject()->AddComponent<RectMask>();
    RectTransform* content = Element(viewport, "Content", UiPlace::At(UiAnchor::TopLeft, {}, contentSize));
    auto* scroll = object->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = vertical;
    return scroll;
}

}  // namespace qv
