#include "game/menus/CarSelectionScene.h"

#include <functional>
#include <string>
#include <utility>

#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/menus/PortraitPlace.h"
#include "game/menus/Qorvan_CarSelection.h"
#include "game/menus/ShowroomFraming.h"
#include "game/vehicles/CarModel.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/TouchControls.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

using Screen = Qorvan_CarSelection;
using ScreenMethod = void (Screen::*)();

constexpr Color kPanel{0.06f, 0.08f, 0.13f, 0.82f};
constexpr Color kButton{0.16f, 0.46f, 0.9f, 0.96f};
constexpr Color kBuy{0.16f, 0.7f, 0.32f, 0.96f};
constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kLabel{0.85f, 0.9f, 1.0f, 1.0f};
/// Ratings of each car: damage, range, stability (0..100).
constexpr int kDamage[] = {40, 55, 60, 80, 65, 95};
constexpr int kRange[] = {50, 75, 70, 45, 85, 90};
constexpr int kStability[] = {60, 50, 65, 90, 80, 70};
/// Height of the turntable's top.
constexpr float kTableTop = 0.25f;

Button* ScreenButton(UiParent parent, std::string name, const UiPlace& place, std::string label, Screen* screen,
                     std::function<void(Screen&)> call, Color color = kButton) {
    Button* button = UiFactory::Button(parent, std::move(name), place, std::move(label),
                                       [target = Ref<Screen>(screen), call = std::move(call)] {
                                           if (Screen* s = target.Get()) call(*s);
                                       });
    button->GetComponent<Image>()->color = color;
    if (Transform* text = button->transform()->Find("Text")) {
        if (auto* caption = text->gameObject()->GetComponent<Text>()) {
            caption->fontSize = 30;
            caption->bold = true;
            caption->color = Color::White();
        }
    }
    return button;
}

Button* ScreenButton(UiParent parent, std::string name, const UiPlace& place, std::string label, Screen* screen,
                     ScreenMethod method, Color color = kButton) {
    return ScreenButton(
        parent, std::move(name), place, std::move(label), screen, [method](Screen& s) { (s.*method)(); }, color);
}

// The paint button comes back whenever an owned car is on show and the panel is shut:
// the screen hides it for a locked car and leaves bringing it back to the scene.
void RestorePaintButton(Screen& s) {
    GameObject* select = s.Select_Button.Get();
    GameObject* panel = s.Customize_Panel.Get();
    GameObject* paint = s.Customize_Button.Get();
    if (select && paint && select->activeSelf() && !(panel && panel->activeSelf())) paint->SetActive(true);
}

void BuildShowroom() {
    RenderSettings::SetFog(false);
    RenderSettings::SetAmbientLight(Color(0.3f, 0.32f, 0.4f));
    RenderSettings::SetSkybox(Material::SkyGradient(Color(0.04f, 0.05f, 0.1f), Color(0.16f, 0.2f, 0.32f),
                                                    Color(0.03f, 0.03f, 0.05f), "ShowroomSky"));
    GameObject* sun = GameObject::Create("Key_Light");
    sun->transform()->SetEulerAngles({55.0f, -35.0f, 0.0f});
    auto* key = sun->AddComponent<Light>();
    key->SetType(LightType::Directional);
    key->SetColor(Color(1.0f, 0.96f, 0.9f));
    key->SetIntensity(0.9f);
    key->SetShadows(LightShadows::Soft);

    GameObject* room = GameObject::Create("Showroom");
    PropBuilder::Part(room->transform(), "Floor", PrimitiveType::Box, {0.0f, -0.05f, 0.0f}, {60.0f, 0.1f, 60.0f},
                      PropBuilder::Lit(Color(0.1f, 0.11f, 0.14f), 0.8f));
    // A ring of tall panels behind the turntable, with glowing strips.
    for (int n = 0; n < 12; ++n) {
        const float angle = static_cast<float>(n) * 30.0f;
        GameObject* pillar = GameObject::Create("Wall", room->transform());
        pillar->transform()->SetEulerAngles({0.0f, angle, 0.0f});
        pillar->transform()->SetPosition(pillar->transform()->forward() * 16.0f);
        PropBuilder::Part(pillar->transform(), "Panel", PrimitiveType::Box, {0.0f, 4.0f, 0.0f}, {8.0f, 8.0f, 0.4f},
                          PropBuilder::Lit(Color(0.14f, 0.16f, 0.22f), 0.3f));
        PropBuilder::Part(pillar->transform(), "Strip", PrimitiveType::Box, {0.0f, 2.2f, -0.25f}, {7.4f, 0.12f, 0.05f},
                          PropBuilder::Glow(Color(0.2f, 0.6f, 1.0f)));
        PropBuilder::Part(pillar->transform(), "Strip", PrimitiveType::Box, {0.0f, 6.5f, -0.25f}, {7.4f, 0.08f, 0.05f},
                          PropBuilder::Glow(Color(1.0f, 0.55f, 0.15f)));
    }
    GameObject* table = GameObject::Create("Turntable", room->transform());
    PropBuilder::Part(table->transform(), "Disc", PrimitiveType::Cylinder, {0.0f, kTableTop * 0.5f, 0.0f},
                      {7.0f, kTableTop * 0.5f, 7.0f}, PropBuilder::Lit(Color(0.22f, 0.23f, 0.27f), 0.9f));
    PropBuilder::Part(table->transform(), "Rim", PrimitiveType::Cylinder, {0.0f, 0.04f, 0.0f}, {7.4f, 0.04f, 7.4f},
                      PropBuilder::Glow(Color(0.2f, 0.65f, 1.0f)));
    // Spots from above on the car.
    const Vector3 spots[] = {{4.0f, 7.0f, 4.0f}, {-4.0f, 7.0f, 3.0f}, {0.0f, 7.0f, -5.0f}};
    for (const Vector3& at : spots) {
        GameObject* spot = GameObject::Create("Spot", room->transform());
        spot->transform()->SetPosition(at);
        spot->transform()->LookAt({0.0f, 0.5f, 0.0f});
        auto* light = spot->AddComponent<Light>();
        light->SetType(LightType::Spot);
        light->SetColor(Color(1.0f, 0.97f, 0.92f));
        light->SetIntensity(1.6f);
        light->SetRange(16.0f);
        light->SetSpotAngle(55.0f);
    }
}

Slider* RatingBar(UiParent parent, const char* name, const char* label, float y) {
    UiFactory::Text(parent, std::string(name) + "_Label", UiPlace::At(UiAnchor::TopLeft, {20.0f, y}, {150.0f, 34.0f}),
                    label, 22, TextAnchor::MiddleLeft, kLabel);
    Slider* bar = UiFactory::Slider(parent, name, UiPlace::At(UiAnchor::TopLeft, {170.0f, y - 7.0f}, {180.0f, 20.0f}),
                                    0.0f, 100.0f, 0.0f);
    bar->interactable = false;
    bar->GetComponent<Image>()->color = Color(0.2f, 0.22f, 0.3f, 1.0f);
    if (Transform* fill = bar->transform()->Find("Fill")) fill->gameObject()->GetComponent<Image>()->color = kAccent;
    if (Transform* knob = bar->transform()->Find("Handle")) knob->gameObject()->SetActive(false);
    return bar;
}

Text* Balance(UiParent parent, const char* name, float x, Color icon) {
    Image* pill = UiFactory::Image(parent, std::string(name) + "_Bar",
                                   UiPlace::At(UiAnchor::TopRight, {x, -20.0f}, {220.0f, 60.0f}), {}, kPanel);
    UiFactory::Image(pill, "Icon", UiPlace::At(UiAnchor::Left, {12.0f, 0.0f}, {36.0f, 36.0f}), {}, icon);
    return UiFactory::Text(pill, name, UiPlace::Stretch({0, 0}, {1, 1}, {56.0f, 0.0f}, {-14.0f, 0.0f}), "0", 30,
                           TextAnchor::MiddleRight, Color::White());
}

void BuildCanvas(Screen* screen) {
    Canvas* canvas = UiFactory::Canvas("Garage_UI", 5);
    canvas->matchWidthOrHeight = 0.5f;
    ScreenButton(canvas, "Back", UiPlace::At(UiAnchor::TopLeft, {20.0f, -20.0f}, {150.0f, 64.0f}), "BACK", screen,
                 &Screen::Back, Color(0.3f, 0.32f, 0.4f, 0.95f));
    screen->Cash_Text = Balance(canvas, "Cash_Text", -260.0f, kAccent);
    screen->Diamond_Text = Balance(canvas, "Diamond_Text", -20.0f, Color(0.4f, 0.85f, 1.0f));
    screen->carNameUI = UiFactory::Text(canvas, "Car_Name", UiPlace::At(UiAnchor::Top, {0.0f, -96.0f}, {640.0f, 60.0f}),
                                        "", 46, TextAnchor::MiddleCenter, Color::White());
    screen->carNameUI->bold = true;

    Image* info =
        UiFactory::Image(canvas, "Specs", UiPlace::At(UiAnchor::Left, {20.0f, 60.0f}, {370.0f, 200.0f}), {}, kPanel);
    PortraitPlace::Add(info, UiPlace::At(UiAnchor::Left, {20.0f, 60.0f}, {370.0f, 200.0f}),
                       UiPlace::At(UiAnchor::Top, {0.0f, -170.0f}, {370.0f, 200.0f}));
    screen->guntext = UiFactory::Text(info, "Title", UiPlace::At(UiAnchor::TopLeft, {20.0f, -14.0f}, {330.0f, 44.0f}),
                                      "", 28, TextAnchor::MiddleLeft, kAccent);
    screen->specs[0] = RatingBar(info, "Damage", "DAMAGE", -76.0f);
    screen->specs[1] = RatingBar(info, "Range", "RANGE", -118.0f);
    screen->specs[2] = RatingBar(info, "Stability", "STABILITY", -160.0f);

    const UiPlace previousWide = UiPlace::At(UiAnchor::Bottom, {-240.0f, 30.0f}, {96.0f, 86.0f});
    const UiPlace nextWide = UiPlace::At(UiAnchor::Bottom, {240.0f, 30.0f}, {96.0f, 86.0f});
    Button* previous = ScreenButton(canvas, "Previous", previousWide, "<", screen, [](Screen& s) {
        s.PreviousVehicle();
        RestorePaintButton(s);
    });
    PortraitPlace::Add(previous, previousWide, UiPlace::At(UiAnchor::Left, {20.0f, 0.0f}, {96.0f, 96.0f}));
    Button* next = ScreenButton(canvas, "Next_Car", nextWide, ">", screen, [](Screen& s) {
        s.NextVehicle();
        RestorePaintButton(s);
    });
    PortraitPlace::Add(next, nextWide, UiPlace::At(UiAnchor::Right, {-20.0f, 0.0f}, {96.0f, 96.0f}));

    screen->guncost = UiFactory::Text(canvas, "Price", UiPlace::At(UiAnchor::Bottom, {0.0f, 124.0f}, {300.0f, 44.0f}),
                                      "", 34, TextAnchor::MiddleCenter, kAccent);
    Button* buy = ScreenButton(
        canvas, "Buy", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {280.0f, 86.0f}), "BUY", screen,
        [](Screen& s) {
            s.buygun();
            RestorePaintButton(s);
        },
        kBuy);
    screen->buybutton = buy->gameObject();
    Button* select = ScreenButton(canvas, "Select", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {280.0f, 86.0f}),
                                  "SELECT", screen, &Screen::Next, kBuy);
    screen->Select_Button = select->gameObject();

    ScreenButton(canvas, "Doors", UiPlace::At(UiAnchor::BottomLeft, {20.0f, 30.0f}, {150.0f, 70.0f}), "DOORS", screen,
                 &Screen::CarDoors);
    const UiPlace lightsWide = UiPlace::At(UiAnchor::BottomLeft, {185.0f, 30.0f}, {150.0f, 70.0f});
    Button* lights = ScreenButton(canvas, "Lights", lightsWide, "LIGHTS", screen, &Screen::CarLights);
    PortraitPlace::Add(lights, lightsWide, UiPlace::At(UiAnchor::BottomLeft, {20.0f, 115.0f}, {150.0f, 70.0f}));
    Button* paint = ScreenButton(canvas, "Paint", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 30.0f}, {170.0f, 70.0f}),
                                 "PAINT", screen, &Screen::Customize_Button_Func, Color(0.75f, 0.3f, 0.85f, 0.96f));
    screen->Customize_Button = paint->gameObject();

    // The paint panel: the target buttons with their highlight frames, and the picker.
    const UiPlace panelWide = UiPlace::At(UiAnchor::TopRight, {-20.0f, -100.0f}, {380.0f, 400.0f});
    Image* panel = UiFactory::Image(canvas, "Customize_Panel", panelWide, {}, kPanel);
    PortraitPlace::Add(panel, panelWide, UiPlace::At(UiAnchor::Top, {0.0f, -96.0f}, {380.0f, 400.0f}));
    UiFactory::Text(panel, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -10.0f}, {340.0f, 40.0f}), "PAINT", 28,
                    TextAnchor::MiddleCenter, kAccent);
    Image* bodyFrame = UiFactory::Image(panel, "Body_Active",
                                        UiPlace::At(UiAnchor::TopLeft, {16.0f, -52.0f}, {168.0f, 64.0f}), {}, kAccent);
    Image* wheelFrame = UiFactory::Image(
        panel, "Wheel_Active", UiPlace::At(UiAnchor::TopRight, {-16.0f, -52.0f}, {168.0f, 64.0f}), {}, kAccent);
    bodyFrame->raycastTarget = false;
    wheelFrame->raycastTarget = false;
    wheelFrame->gameObject()->SetActive(false);
    ScreenButton(panel, "Body", UiPlace::At(UiAnchor::TopLeft, {20.0f, -56.0f}, {160.0f, 56.0f}), "BODY", screen,
                 [frame = Ref<Image>(bodyFrame)](Screen& s) { s.ActiveBodyColor(frame.Get()); });
    ScreenButton(panel, "Wheels", UiPlace::At(UiAnchor::TopRight, {-20.0f, -56.0f}, {160.0f, 56.0f}), "WHEELS", screen,
                 [frame = Ref<Image>(wheelFrame)](Screen& s) { s.ActiveWheelColor(frame.Get()); });
    ColorPicker* picker =
        UiFactory::ColorPicker(panel, "Color_Picker", UiPlace::At(UiAnchor::Bottom, {0.0f, 86.0f}, {340.0f, 160.0f}));
    ScreenButton(panel, "Done", UiPlace::At(UiAnchor::Bottom, {0.0f, 14.0f}, {160.0f, 58.0f}), "DONE", screen,
                 [](Screen& s) {
                     if (GameObject* p = s.Customize_Panel.Get()) p->SetActive(false);
                     if (ColorPicker* c = s.colorPicker.Get()) c->SetEnabled(false);
                     RestorePaintButton(s);
                 });
    screen->colorPicker = picker;
    screen->Customize_Panel = panel->gameObject();
    screen->Active_Image = bodyFrame;
    screen->bodyActiveUI = bodyFrame;
    panel->gameObject()->SetActive(false);

    // Short of coins: the pop-up's button closes it as a coin video's reward would.
    Image* shade = UiFactory::Image(canvas, "Buy_PoPUP", UiPlace::Fill(), {}, Color(0.0f, 0.0f, 0.0f, 0.6f));
    Image* box =
        UiFactory::Image(shade, "Box", UiPlace::Centered({620.0f, 300.0f}), {}, Color(0.1f, 0.13f, 0.2f, 0.97f));
    UiFactory::Text(box, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -30.0f}, {560.0f, 60.0f}), "Not enough coins", 44,
                    TextAnchor::MiddleCenter, kAccent);
    UiFactory::Text(box, "Hint", UiPlace::At(UiAnchor::Top, {0.0f, -100.0f}, {560.0f, 70.0f}),
                    "Win missions and levels in the city to earn more.", 26, TextAnchor::MiddleCenter, kLabel);
    ScreenButton(box, "OK", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {220.0f, 76.0f}), "OK", screen, &Screen::Skip);
    shade->gameObject()->SetActive(false);
    screen->Buy_PoPUP = shade->gameObject();
}

}  // namespace

void CarSelectionScene::Register() { Engine::Get().RegisterScene(std::string(kName), &CarSelectionScene::Build); }

void CarSelectionScene::Build(Scene& /*scene*/) {
    BuildShowroom();
    // The city's sticks have no business in the garage; the city shows its own again.
    for (const std::string& stick : TouchControls::JoystickNames()) TouchControls::HideJoystick(stick);

    GameObject* root = GameObject::Create("Vehicle_Root");
    root->transform()->SetPosition({0.0f, kTableTop, 0.0f});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({6.6f, 3.0f, 6.6f});
    cameraObject->transform()->LookAt({0.0f, 0.9f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(Screen::kRestFov);
    camera->SetFarClipPlane(200.0f);
    cameraObject->AddComponent<AudioListener>();
    cameraObject->AddComponent<AudioSource>();
    auto* framing = cameraObject->AddComponent<ShowroomFraming>();
    framing->centre = root;
    framing->distance = (cameraObject->transform()->position() - root->transform()->position()).Magnitude();

    // Built inactive, so the screen wakes with every piece in place.
    cameraObject->SetActive(false);
    auto* screen = cameraObject->AddComponent<Screen>();
    screen->vehicleRoot = root;
    screen->mCam = cameraObject;
    screen->buttonSound = Sounds::Click();

    const auto& styles = CarModel::Styles();
    for (int n = 0; n < static_cast<int>(styles.size()); ++n) {
        const CarStyle& style = styles[static_cast<std::size_t>(n)];
        const CarParts parts =
            CarModel::Build("Car_" + std::to_string(n), root->transform()->position(), 0.0f, style, style.body, true);
        parts.root->transform()->SetParent(root->transform());
        parts.root->SetActive(n == 0);
        Screen::VehicleSetting setting;
        setting.name = style.name;
        setting.vehicle = parts.root;
        setting.bodyMat = parts.bodyMat;
        setting.ringMat = parts.ringMat;
        setting.lights = parts.lights;
        setting.leftDoor = parts.leftDoor->gameObject();
        setting.rightDoor = parts.rightDoor->gameObject();
        // Wide open, out over the turntable (the right door takes the negated angle).
        setting.doorAxle_y = 55.0f;
        screen->vehicleSetting.push_back(setting);
        screen->cost.push_back(kPrices[n % std::size(kPrices)]);
        screen->Damage.push_back(kDamage[n % std::size(kDamage)]);
        screen->Range.push_back(kRange[n % std::size(kRange)]);
        screen->Stability.push_back(kStability[n % std::size(kStability)]);
        screen->gunnames.push_back(style.name);
    }

    GameObject* sparkle = GameObject::Create("Particles");
    sparkle->transform()->SetPosition({0.0f, kTableTop + 0.6f, 0.0f});
    PropBuilder::Burst(sparkle, 60, 4.0f, 1.2f, 0.12f, Color(1.0f, 0.85f, 0.35f));
    sparkle->SetActive(false);
    screen->Particles = sparkle;

    BuildCanvas(screen);
    cameraObject->SetActive(true);
}

}  // namespace qv
