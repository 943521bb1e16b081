/*
 * Builds the shared parts of the menu screens in code: the lit 3D stage with its camera, and the
 * canvas widgets laid over it. The methods keep nothing between calls; what they make is handed
 * back as pointers or in a small struct. The button builders go through StyledButton for colours
 * and label style, then add their own extras. Backdrop also overwrites the scene-wide sky, fog and
 * ambient light, so a second call in one scene replaces the settings of the first.
 */
#include "game/menus/MenuLook.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/assets/MenuSounds.h"
#include "game/assets/PropBuilder.h"
#include "game/menus/MenuCameraFit.h"
#include "game/menus/MenuCanvasScaler.h"
#include "game/menus/MenuPortraitPlace.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Format.h"
#include "platform/ui/UiNavigation.h"

namespace qv {
namespace {

constexpr float kPi = 3.14159265f;
/// Pressed buttons darken, disabled ones grey out and fade.
constexpr Color kPressedTint{0.72f, 0.72f, 0.72f, 1.0f};
constexpr Color kDisabledTint{0.45f, 0.45f, 0.48f, 0.7f};
constexpr Color kLockShade{0.02f, 0.03f, 0.06f, 0.55f};
constexpr Color kLockGold{1.0f, 0.84f, 0.3f};

// Finds the caption by the child name "Text", so it relies on UiFactory::Button naming it that
// way. Null when the child or its Text component is missing; the callers then leave the caption
// alone.
Text* Label(Button* button) {
    Transform* child = button->transform()->Find("Text");
    return child ? child->gameObject()->GetComponent<Text>() : nullptr;
}

}  // namespace

std::string MenuLook::FormatDigitGroups(int value) { return Format::N0(value); }

Canvas* MenuLook::MenuCanvas(std::string name, int sortingOrder) {
    Canvas* canvas = UiFactory::Canvas(std::move(name), sortingOrder);
    canvas->matchWidthOrHeight = 1.0f;
    canvas->gameObject()->AddComponent<MenuCanvasScaler>();
    return canvas;
}

MenuBackdrop MenuLook::Backdrop(Vector3 stage, float radius, float distance, Color accent) {
    const Color skyTop(0.05f, 0.07f, 0.16f);
    const Color horizon(0.2f, 0.24f, 0.38f);
    RenderSettings::SetSkybox(Material::SkyGradient(skyTop, horizon, Color(0.04f, 0.04f, 0.07f), "MenuSky"));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(horizon);
    // Fog counts from the camera: at the default distance of 6 it runs from 12 to 51, so the
    // podium stays clear and the middle wall panel, 6 + 9 = 15 away, is only lightly tinted. It
    // shares the horizon colour, so distant things fade into the sky.
    RenderSettings::SetFogStartDistance(distance + 6.0f);
    RenderSettings::SetFogEndDistance(distance + 45.0f);
    RenderSettings::SetAmbientLight(Color(0.36f, 0.38f, 0.48f));

    MenuBackdrop backdrop;
    GameObject* root = GameObject::Create("Menu_Backdrop");
    // With the root placed at `stage`, the props and lamps below use offsets from it; the camera
    // and `top` add `stage` themselves.
    root->transform()->SetPosition(stage);
    backdrop.root = root;
    Transform* at = root->transform();

    // The box is 0.1 thick and centred at -0.05, which puts its upper face level with `stage`.
    PropBuilder::Part(at, "Floor", PrimitiveType::Box, {0.0f, -0.05f, 6.0f}, {60.0f, 0.1f, 40.0f},
                      PropBuilder::Lit(Color(0.12f, 0.13f, 0.17f), 0.3f));
    // A ring of tall panels behind the stage reads as a studio wall from any camera shape.
    const auto wall = PropBuilder::Lit(Color(0.16f, 0.19f, 0.3f), 0.2f);
    const auto stripe = PropBuilder::Glow(Color(accent.r * 0.8f, accent.g * 0.8f, accent.b * 0.8f));
    constexpr int kPanels = 11;
    const float wallRadius = 9.0f;
    for (int i = 0; i < kPanels; ++i) {
        // Spreads the panels evenly over 171 degrees centred on +z: panel 0 at -85.5, panel 5 at
        // 0, panel 10 at +85.5. Neighbours are about 2.7 apart at radius 9 and 5.2 wide, so they
        // overlap and leave no gaps. kPanels must stay above 1, or this divides by zero.
        const float angle = (static_cast<float>(i) / static_cast<float>(kPanels - 1) - 0.5f) * kPi * 0.95f;
        const Vector3 spot{std::sin(angle) * wallRadius, 0.0f, std::cos(angle) * wallRadius};
        GameObject* panel = GameObject::Create("Wall_Panel", at);
        panel->transform()->SetLocalPosition(spot);
        panel->transform()->SetLocalEulerAngles({0.0f, angle * 180.0f / kPi, 0.0f});
        PropBuilder::Part(panel->transform(), "Panel", PrimitiveType::Box, {0.0f, 4.0f, 0.0f}, {5.2f, 8.0f, 0.3f},
                          wall);
        // The panel is 0.3 thick, so its inner face lies at z -0.15; the stripe is centred at
        // -0.17 to stand out in front of it instead of sinking into the wall.
        PropBuilder::Part(panel->transform(), "Stripe", PrimitiveType::Box, {0.0f, 2.6f, -0.17f}, {5.2f, 0.12f, 0.05f},
                          stripe);
    }

    // The podium: a low disc with a glowing rim and a darker step under it.
    GameObject* podium = GameObject::Create("Podium", at);
    PropBuilder::Part(podium->transform(), "Step", PrimitiveType::Cylinder, {0.0f, 0.06f, 0.0f},
                      {radius * 2.3f, 0.06f, radius * 2.3f}, PropBuilder::Lit(Color(0.08f, 0.09f, 0.12f), 0.4f));
    // The widths follow `radius`, the heights do not. At 2.06 against 2.0 for the top disc, the
    // rim sticks out by about 0.05 all round at the default radius of 1.6, which keeps its glow
    // visible from above.
    PropBuilder::Part(podium->transform(), "Rim", PrimitiveType::Cylinder, {0.0f, 0.16f, 0.0f},
                      {radius * 2.06f, 0.05f, radius * 2.06f}, PropBuilder::Glow(accent));
    PropBuilder::Part(podium->transform(), "Top", PrimitiveType::Cylinder, {0.0f, 0.2f, 0.0f},
                      {radius * 2.0f, 0.1f, radius * 2.0f}, PropBuilder::Lit(Color(0.55f, 0.57f, 0.62f), 0.6f));
    backdrop.podium = podium;
    // A fixed height, not measured from the discs above: change it together with them, or whatever
    // is placed at `top` floats or sinks.
    backdrop.top = stage + Vector3{0.0f, 0.4f, 0.0f};

    GameObject* sun = GameObject::Create("Key_Light", at);
    sun->transform()->SetEulerAngles({38.0f, 20.0f, 0.0f});
    auto* key = sun->AddComponent<Light>();
    key->SetType(LightType::Directional);
    key->SetColor(Color(1.0f, 0.96f, 0.9f));
    key->SetIntensity(1.05f);
    key->SetShadows(LightShadows::Soft);
    const std::pair<Vector3, Color> rims[] = {{{-3.5f, 3.0f, 1.5f}, accent},
                                              {{3.5f, 3.0f, 1.5f}, Color(0.3f, 0.55f, 1.0f)}};
    for (const auto& [offset, color] : rims) {
        GameObject* rim = GameObject::Create("Rim_Light", at);
        rim->transform()->SetLocalPosition(offset);
        auto* light = rim->AddComponent<Light>();
        light->SetType(LightType::Point);
        light->SetColor(color);
        light->SetRange(9.0f);
        light->SetIntensity(1.6f);
    }

    // Made without a parent, so hiding or destroying `root` leaves the camera and its listener in
    // place.
    GameObject* eye = GameObject::Create("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition(stage + Vector3{0.0f, 1.7f, -distance});
    eye->transform()->LookAt(stage + Vector3{0.0f, 1.0f, 0.0f});
    auto* camera = eye->AddComponent<Camera>();
    camera->SetFieldOfView(40.0f);
    // The fit component has its own field for the angle, so change both 40s together.
    eye->AddComponent<MenuCameraFit>()->fieldOfView = 40.0f;
    camera->SetNearClipPlane(0.1f);
    camera->SetFarClipPlane(200.0f);
    eye->AddComponent<AudioListener>();
    backdrop.camera = camera;
    return backdrop;
}

MenuTitleBar MenuLook::TitleBar(UiParent canvas, std::string title, bool diamonds) {
    MenuTitleBar bar;
    Image* strip = UiFactory::Image(
        canvas, "Title_Bar", UiPlace::Stretch(UiAnchor::TopLeft, UiAnchor::TopRight, {0.0f, -96.0f}, {0.0f, 0.0f}), {},
        kBar);
    bar.bar = strip->gameObject();
    bar.title = UiFactory::Text(strip, "Title", UiPlace::At(UiAnchor::Left, {28.0f, 0.0f}, {520.0f, 80.0f}),
                                std::move(title), 44, TextAnchor::MiddleLeft, kLabel);
    bar.title->bold = true;
    // Balances from the right edge: coins, then diamonds to their left.
    auto balance = [&](const char* name, float right, Color color) {
        Image* box = UiFactory::Image(strip, std::string(name) + "_Box",
                                      UiPlace::At(UiAnchor::Right, {right, 0.0f}, {250.0f, 64.0f}), {},
                                      Color(0.0f, 0.0f, 0.0f, 0.45f));
        box->raycastTarget = false;
        Image* icon = UiFactory::Image(box, std::string(name) + "_Icon",
                                       UiPlace::At(UiAnchor::Left, {12.0f, 0.0f}, {40.0f, 40.0f}), {}, color);
        icon->raycastTarget = false;
        Text* text =
            UiFactory::Text(box, std::string(name) + "_Text",
                            UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {60.0f, 0.0f}, {-14.0f, 0.0f}),
                            "0", 36, TextAnchor::MiddleRight, color);
        text->bold = true;
        return text;
    };
    bar.cash = balance("Cash", -24.0f, kCoin);
    // -290 is the coin box's margin of 24, its width of 250 and a gap of 16. Without diamonds the
    // field stays null, so callers must check it before writing.
    if (diamonds) bar.diamond = balance("Diamond", -290.0f, kDiamond);
    return bar;
}

Button* MenuLook::StyledButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                               std::function<void()> onClick, Color color, int fontSize) {
    Button* button = UiFactory::Button(parent, std::move(name), place, std::move(label), std::move(onClick));
    button->GetComponent<Image>()->color = color;
    button->pressedColor = kPressedTint;
    button->disabledColor = kDisabledTint;
    if (Text* text = Label(button)) {
        text->color = kLabel;
        text->fontSize = fontSize;
        text->bold = true;
    }
    return button;
}

Button* MenuLook::PrimaryButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                                std::function<void()> onClick) {
    return StyledButton(parent, std::move(name), place, std::move(label), std::move(onClick), kPrimary, 40);
}

Button* MenuLook::SecondaryButton(UiParent parent, std::string name, const UiPlace& place, std::string label,
                                  std::function<void()> onClick) {
    return StyledButton(parent, std::move(name), place, std::move(label), std::move(onClick), kSecondary, 30);
}

// The callback comes before the label here, unlike in the two builders above, because the label
// has a default.
Button* MenuLook::BackButton(UiParent parent, std::string name, const UiPlace& place, std::function<void()> onClick,
                             std::string label) {
    Button* button = StyledButton(parent, std::move(name), place, std::move(label), std::move(onClick), kBack, 30);
    button->gameObject()->AddComponent<UiBackButton>();
    // Shows Esc / B beside the label for keyboard and pad players.
    button->control = std::string(UiNavigation::kBack);
    return button;
}

Button* MenuLook::ArrowButton(UiParent parent, std::string name, const UiPlace& place, bool right,
                              std::function<void()> onClick) {
    return StyledButton(parent, std::move(name), place, right ? ">" : "<", std::move(onClick),
                        Color(0.1f, 0.14f, 0.26f, 0.9f), 56);
}

Button* MenuLook::PriceTag(UiParent parent, std::string name, const UiPlace& place, int price,
                           std::function<void()> onClick) {
    Button* button = StyledButton(parent, std::move(name), place, "0", std::move(onClick), kPriceTag, 34);
    // The coin is sized from the tag's height, so `place` needs a real height in sizeDelta.y. At
    // 64 units the coin is 35.2 wide and the caption starts at 59.2: the margin of 16, the coin
    // and a gap of 8.
    const float side = place.sizeDelta.y * 0.55f;
    Image* coin = UiFactory::Image(button, "Coin", UiPlace::At(UiAnchor::Left, {16.0f, 0.0f}, {side, side}), {}, kCoin);
    coin->raycastTarget = false;
    if (Text* text = Label(button)) {
        RectTransform* rt = text->GetComponent<RectTransform>();
        rt->Apply(UiPlace::Stretch(UiAnchor::BottomLeft, UiAnchor::TopRight, {side + 24.0f, 0.0f}, {-12.0f, 0.0f}));
    }
    SetPrice(button, price);
    return button;
}

void MenuLook::SetPrice(Button* tag, int price) {
    if (!tag) return;
    if (Text* text = Label(tag)) text->SetText(FormatDigitGroups(price));
}

GameObject* MenuLook::Padlock(UiParent parent, float size, Vector2 at) {
    Image* shade = UiFactory::Image(parent, "Lock", UiPlace::Fill(), {}, kLockShade);
    shade->raycastTarget = false;
    // For size 100 the body is 36 wide and spans -21.6 to 7.2 in height around `at`, while the
    // shackle spans 3.6 to 28.8. That overlap makes the lock read as one piece, so keep the
    // factors below in step.
    const float body = size * 0.36f;
    Image* shackle = UiFactory::Image(shade, "Shackle",
                                      UiPlace::Centered({body * 0.7f, body * 0.7f}, at + Vector2(0.0f, body * 0.45f)),
                                      {}, kLockGold);
    shackle->raycastTarget = false;
    // The hole's lower edge is level with the shackle's, which turns the square into an arch. The
    // body is created last so that it draws over both ends.
    Image* hole =
        UiFactory::Image(shackle, "Hole", UiPlace::Centered({body * 0.36f, body * 0.5f}, {0.0f, -body * 0.1f}), {},
                         Color(0.1f, 0.12f, 0.2f, 1.0f));
    hole->raycastTarget = false;
    Image* lockBody = UiFactory::Image(
        shade, "Body", UiPlace::Centered({body, body * 0.8f}, at + Vector2(0.0f, -body * 0.2f)), {}, kLockGold);
    lockBody->raycastTarget = false;
    return shade->gameObject();
}

Image* MenuLook::ModalPanel(UiParent canvas, std::string name, Vector2 size, std::string title) {
    Image* shade = UiFactory::Image(canvas, std::move(name), UiPlace::Fill(), {}, kPanelShade);
    Image* box = UiFactory::Image(shade, "Box", UiPlace::Centered(size), {}, kPanelBox);
    // Upright, the box takes most of the width, as far as it fits.
    const float grow = size.x > 0.0f ? std::clamp(1200.0f / size.x, 1.0f, 1.45f) : 1.0f;
    // The same place is passed twice because only the scale changes. A box 1000 wide grows by 1.2,
    // one 600 wide is held at 1.45, and one over 1200 keeps its size.
    PortraitPlace(box->GetComponent<RectTransform>(), UiPlace::Centered(size), UiPlace::Centered(size), grow);
    Text* heading = UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -28.0f}, {size.x - 40.0f, 70.0f}),
                                    std::move(title), 44, TextAnchor::MiddleCenter, kLabel);
    heading->bold = true;
    // Hidden only once its children are built; show it by activating the returned box's parent.
    shade->gameObject()->SetActive(false);
    return box;
}

// Reuses a source already on the object and switches off its play-on-awake too. Null in gives null
// out, which PlayClick accepts.
AudioSource* MenuLook::ClickSource(GameObject* object) {
    if (!object) return nullptr;
    AudioSource* source = object->GetComponent<AudioSource>();
    if (!source) source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

void MenuLook::PlayClick(AudioSource* source) {
    if (source) source->PlayOneShot(MenuSounds::ButtonClick());
}

// Call once per element: each call adds another component, and two of them would both write the
// same rect every frame. The fields set here are picked up by the component's next LateUpdate.
void MenuLook::PortraitPlace(RectTransform* element, const UiPlace& landscape, const UiPlace& portrait,
                             float portraitScale) {
    if (!element) return;
    auto* place = element->gameObject()->AddComponent<MenuPortraitPlace>();
    place->landscape = landscape;
    place->portrait = portrait;
    place->portraitScale = portraitScale;
}

// Needs a live `object`, unlike ClickSource, and adds a new component on each call.
UiNavigation* MenuLook::Navigation(GameObject* object, Button* firstSelected) {
    auto* navigation = object->AddComponent<UiNavigation>();
    navigation->firstSelected = firstSelected;
    return navigation;
}

}  // namespace qv
