/*
 * Builds the garage scene in code: a lit showroom, an orbit camera, one car for each style and the
 * shop's canvas. Build puts the Qorvan_CarSelection screen on an inactive camera object, fills its
 * references and its per-car lists, and activates the object last. After that, button clicks drive
 * the scene, and those meant for the screen go through a weak handle to it. The handlers here add
 * what surrounds the screen's own methods, such as bringing back the paint button, opening the
 * store and asking for a rewarded video.
 */
#include "game/menus/CarSelectionScene.h"

#include <functional>
#include <string>
#include <utility>

#include "game/assets/MenuSounds.h"
#include "game/assets/PropBuilder.h"
#include "game/core/PeerSeams.h"
#include "game/core/RewardNames.h"
#include "game/menus/MenuLook.h"
#include "game/menus/PortraitPlace.h"
#include "game/menus/Qorvan_CarSelection.h"
#include "game/menus/ShowroomFraming.h"
#include "game/menus/StorePanel.h"
#include "game/menus/StoreUI.h"
#include "game/services/AdsBuilder.h"
#include "game/services/RewardedVideoPeers.h"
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
#include "platform/services/Log.h"
#include "platform/ui/UiFactory.h"
#include "platform/ui/UiNavigation.h"

namespace qv {
namespace {

using Screen = Qorvan_CarSelection;
using ScreenMethod = void (Screen::*)();

constexpr Color kPanel = MenuLook::kBar;
constexpr Color kAccent{1.0f, 0.78f, 0.2f, 1.0f};
constexpr Color kLabel{0.85f, 0.9f, 1.0f, 1.0f};
/// Ratings of each car: damage, range, stability (0..100).
constexpr int kDamage[] = {40, 55, 60, 80, 65, 95};
// The same index in the three rating tables belongs to the same car, so a new car needs an entry
// in each of them.
constexpr int kRange[] = {50, 75, 70, 45, 85, 90};
constexpr int kStability[] = {60, 50, 65, 90, 80, 70};
/// Height of the turntable's top.
constexpr float kTableTop = 0.25f;

// A button's click, calling into the screen while it lives.
std::function<void()> Call(Screen* screen, std::function<void(Screen&)> call) {
    // The closure keeps a Ref and resolves it at each click, so a button that outlives the screen
    // does nothing instead of calling into a destroyed object.
    return [target = Ref<Screen>(screen), call = std::move(call)] {
        if (Screen* s = target.Get()) call(*s);
    };
}

// Lets a plain member function such as &Screen::Back be handed to a button. It goes through the
// overload above and so gets the same check that the screen still lives.
std::function<void()> Call(Screen* screen, ScreenMethod method) {
    return Call(screen, [method](Screen& s) { (s.*method)(); });
}

// The paint button comes back whenever an owned car is on show and the panel is shut:
// the screen hides it for a locked car and leaves bringing it back to the scene.
void RestorePaintButton(Screen& s) {
    GameObject* select = s.Select_Button.Get();
    GameObject* panel = s.Customize_Panel.Get();
    GameObject* paint = s.Customize_Button.Get();
    // An active Select button is taken as the sign of an owned car, and a missing panel counts as
    // shut. This only ever shows the button, so it has to be called after the screen's own method
    // has settled which buttons are active.
    if (select && paint && select->activeSelf() && !(panel && panel->activeSelf())) paint->SetActive(true);
}

void BuildShowroom() {
    // The shared menu stage's wall stands only behind its podium, inside a camera orbit;
    // the garage's camera goes all the way round, so its showroom is a whole ring, in the
    // same colours.
    const Color horizon(0.2f, 0.24f, 0.38f);
    RenderSettings::SetSkybox(
        Material::SkyGradient(Color(0.05f, 0.07f, 0.16f), horizon, Color(0.04f, 0.04f, 0.07f), "ShowroomSky"));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    // The fog shares the sky's horizon colour, so distant parts of the room fade into the sky and
    // not into a visible band of another colour.
    RenderSettings::SetFogColor(horizon);
    // From the camera's starting place, about 9.3 metres from the centre, the far wall is roughly
    // 25.3 metres away. Linear fog from 20 to 60 then covers (25.3 - 20) / 40 of it, about 13
    // percent, while the car stays clear of the fog.
    RenderSettings::SetFogStartDistance(20.0f);
    RenderSettings::SetFogEndDistance(60.0f);
    RenderSettings::SetAmbientLight(Color(0.34f, 0.36f, 0.46f));
    GameObject* sun = GameObject::Create("Key_Light");
    sun->transform()->SetEulerAngles({55.0f, -35.0f, 0.0f});
    auto* key = sun->AddComponent<Light>();
    key->SetType(LightType::Directional);
    key->SetColor(Color(1.0f, 0.96f, 0.9f));
    key->SetIntensity(0.9f);
    key->SetShadows(LightShadows::Soft);

    GameObject* room = GameObject::Create("Showroom");
    // The slab is 0.1 thick with its centre at -0.05, which puts the walking surface at height 0,
    // where the panels and the turntable start.
    PropBuilder::Part(room->transform(), "Floor", PrimitiveType::Box, {0.0f, -0.05f, 0.0f}, {60.0f, 0.1f, 60.0f},
                      PropBuilder::Lit(Color(0.1f, 0.11f, 0.14f), 0.8f));
    // A ring of tall panels behind the turntable, with glowing strips.
    for (int n = 0; n < 12; ++n) {
        // Twelve steps of 30 degrees close the full circle. At a distance of 16 metres each side
        // of such a ring is about 8.6 metres long, so the 8 metre panels leave narrow gaps between
        // them.
        const float angle = static_cast<float>(n) * 30.0f;
        GameObject* pillar = GameObject::Create("Wall", room->transform());
        pillar->transform()->SetEulerAngles({0.0f, angle, 0.0f});
        // The rotation must be set first, because the position is taken from the pillar's own
        // forward direction. The pillar at 90 degrees therefore lands on the x axis, with its back
        // to the outside.
        pillar->transform()->SetPosition(pillar->transform()->forward() * 16.0f);
        PropBuilder::Part(pillar->transform(), "Panel", PrimitiveType::Box, {0.0f, 4.0f, 0.0f}, {8.0f, 8.0f, 0.4f},
                          PropBuilder::Lit(Color(0.14f, 0.16f, 0.22f), 0.3f));
        // The panel is 0.4 thick, so its inner face lies at -0.2. A strip centred at -0.25 sits
        // just in front of that face, on the side towards the turntable, where it can't flicker
        // against the panel.
        PropBuilder::Part(pillar->transform(), "Strip", PrimitiveType::Box, {0.0f, 2.2f, -0.25f}, {7.4f, 0.12f, 0.05f},
                          PropBuilder::Glow(Color(0.2f, 0.6f, 1.0f)));
        PropBuilder::Part(pillar->transform(), "Strip", PrimitiveType::Box, {0.0f, 6.5f, -0.25f}, {7.4f, 0.08f, 0.05f},
                          PropBuilder::Glow(Color(1.0f, 0.55f, 0.15f)));
    }
    GameObject* table = GameObject::Create("Turntable", room->transform());
    // The cylinder reaches as far below its centre as above it, so half the height is used both as
    // centre and as scale: 0.125 up and down from 0.125 spans 0 to kTableTop.
    PropBuilder::Part(table->transform(), "Disc", PrimitiveType::Cylinder, {0.0f, kTableTop * 0.5f, 0.0f},
                      {7.0f, kTableTop * 0.5f, 7.0f}, PropBuilder::Lit(Color(0.22f, 0.23f, 0.27f), 0.9f));
    // The rim is wider than the disc, 7.4 against 7.0, and much lower, with its top at 0.08, so it
    // shows as a glowing edge around the foot.
    PropBuilder::Part(table->transform(), "Rim", PrimitiveType::Cylinder, {0.0f, 0.04f, 0.0f}, {7.4f, 0.04f, 7.4f},
                      PropBuilder::Glow(Color(0.2f, 0.65f, 1.0f)));
    // Spots from above on the car.
    const Vector3 spots[] = {{4.0f, 7.0f, 4.0f}, {-4.0f, 7.0f, 3.0f}, {0.0f, 7.0f, -5.0f}};
    for (const Vector3& at : spots) {
        GameObject* spot = GameObject::Create("Spot", room->transform());
        spot->transform()->SetPosition(at);
        // The aim is set after the position, since LookAt works from where the light stands.
        spot->transform()->LookAt({0.0f, 0.5f, 0.0f});
        auto* light = spot->AddComponent<Light>();
        light->SetType(LightType::Spot);
        light->SetColor(Color(1.0f, 0.97f, 0.92f));
        light->SetIntensity(1.6f);
        // The farthest of the three spots is about 8.6 metres from the point it aims at, so a
        // range of 16 reaches the whole car.
        light->SetRange(16.0f);
        light->SetSpotAngle(55.0f);
    }
}

// Makes a slider serve as a read-only gauge from 0 to 100: it takes no input, and its knob is
// hidden so that only the fill shows. The caller stores the returned slider so that its value can
// be set later.
Slider* RatingBar(UiParent parent, const char* name, const char* label, float y) {
    UiFactory::Text(parent, std::string(name) + "_Label", UiPlace::At(UiAnchor::TopLeft, {20.0f, y}, {150.0f, 34.0f}),
                    label, 22, TextAnchor::MiddleLeft, kLabel);
    // The bar is 20 high beside a label 34 high, and the 7 units of offset are half the
    // difference, which centres the two on one line.
    Slider* bar = UiFactory::Slider(parent, name, UiPlace::At(UiAnchor::TopLeft, {170.0f, y - 7.0f}, {180.0f, 20.0f}),
                                    0.0f, 100.0f, 0.0f);
    bar->interactable = false;
    bar->GetComponent<Image>()->color = Color(0.2f, 0.22f, 0.3f, 1.0f);
    if (Transform* fill = bar->transform()->Find("Fill")) fill->gameObject()->GetComponent<Image>()->color = kAccent;
    if (Transform* knob = bar->transform()->Find("Handle")) knob->gameObject()->SetActive(false);
    return bar;
}

// Builds every widget and stores those the screen works with in the screen's fields. It expects
// the screen's object to be inactive still, so that the screen doesn't wake with some of those
// fields empty.
void BuildCanvas(Screen* screen) {
    Canvas* canvas = MenuLook::MenuCanvas("Garage_UI", 5);
    const MenuTitleBar title = MenuLook::TitleBar(canvas, "GARAGE");
    // The Back button takes the bar from 20 to 180, so the title is moved to start at 200.
    title.title->GetComponent<RectTransform>()->Apply(UiPlace::At(UiAnchor::Left, {200.0f, 0.0f}, {360.0f, 80.0f}));
    MenuLook::BackButton(title.bar, "Back", UiPlace::At(UiAnchor::Left, {20.0f, 0.0f}, {160.0f, 64.0f}),
                         Call(screen, &Screen::Back));
    screen->Cash_Text = title.cash;
    screen->Diamond_Text = title.diamond;
    screen->carNameUI =
        UiFactory::Text(canvas, "Car_Name", UiPlace::At(UiAnchor::Top, {0.0f, -112.0f}, {640.0f, 60.0f}), "", 46,
                        TextAnchor::MiddleCenter, Color::White());
    screen->carNameUI->bold = true;

    // The wide placement is held in a variable because it is needed twice: to create the panel,
    // and again by PortraitPlace::Add, which pairs it with the upright one. The other widgets with
    // two placements follow the same pattern.
    const UiPlace infoWide = UiPlace::At(UiAnchor::Left, {20.0f, 60.0f}, {370.0f, 200.0f});
    Image* info = UiFactory::Image(canvas, "Specs", infoWide, {}, kPanel);
    PortraitPlace::Add(info, infoWide, UiPlace::At(UiAnchor::Top, {0.0f, -190.0f}, {370.0f, 200.0f}));
    screen->guntext = UiFactory::Text(info, "Title", UiPlace::At(UiAnchor::TopLeft, {20.0f, -14.0f}, {330.0f, 44.0f}),
                                      "", 28, TextAnchor::MiddleLeft, kAccent);
    // The order of specs matches the Damage, Range and Stability lists filled in Build. The rows
    // are 42 apart, and the last label ends at -194, just inside the panel's height of 200.
    screen->specs[0] = RatingBar(info, "Damage", "DAMAGE", -76.0f);
    screen->specs[1] = RatingBar(info, "Range", "RANGE", -118.0f);
    screen->specs[2] = RatingBar(info, "Stability", "STABILITY", -160.0f);

    const UiPlace previousWide = UiPlace::At(UiAnchor::Bottom, {-240.0f, 30.0f}, {96.0f, 86.0f});
    const UiPlace nextWide = UiPlace::At(UiAnchor::Bottom, {240.0f, 30.0f}, {96.0f, 86.0f});
    // The step to the other car comes first, because RestorePaintButton reads the button states
    // that the step leaves behind. The same holds for the next arrow and for Buy.
    Button* previous = MenuLook::ArrowButton(canvas, "Previous", previousWide, false, Call(screen, [](Screen& s) {
                                                 s.PreviousVehicle();
                                                 RestorePaintButton(s);
                                             }));
    PortraitPlace::Add(previous, previousWide, UiPlace::At(UiAnchor::Left, {20.0f, 0.0f}, {96.0f, 96.0f}));
    Button* next = MenuLook::ArrowButton(canvas, "Next_Car", nextWide, true, Call(screen, [](Screen& s) {
                                             s.NextVehicle();
                                             RestorePaintButton(s);
                                         }));
    PortraitPlace::Add(next, nextWide, UiPlace::At(UiAnchor::Right, {-20.0f, 0.0f}, {96.0f, 96.0f}));

    screen->guncost = UiFactory::Text(canvas, "Price", UiPlace::At(UiAnchor::Bottom, {0.0f, 124.0f}, {300.0f, 44.0f}),
                                      "", 34, TextAnchor::MiddleCenter, MenuLook::kCoin);
    screen->guncost->bold = true;
    Button* buy = MenuLook::PrimaryButton(canvas, "Buy", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {280.0f, 86.0f}),
                                          "BUY", Call(screen, [](Screen& s) {
                                              s.buygun();
                                              RestorePaintButton(s);
                                          }));
    buy->GetComponent<Image>()->color = MenuLook::kPriceTag;
    screen->buybutton = buy->gameObject();
    // Select fills exactly the place of Buy, so the two are meant to take turns. Both objects are
    // handed to the screen for that.
    Button* select =
        MenuLook::PrimaryButton(canvas, "Select", UiPlace::At(UiAnchor::Bottom, {0.0f, 30.0f}, {280.0f, 86.0f}),
                                "SELECT", Call(screen, &Screen::Next));
    screen->Select_Button = select->gameObject();

    MenuLook::SecondaryButton(canvas, "Doors", UiPlace::At(UiAnchor::BottomLeft, {20.0f, 30.0f}, {150.0f, 70.0f}),
                              "DOORS", Call(screen, &Screen::CarDoors));
    MenuLook::SecondaryButton(canvas, "Lights", UiPlace::At(UiAnchor::BottomLeft, {185.0f, 30.0f}, {150.0f, 70.0f}),
                              "LIGHTS", Call(screen, &Screen::CarLights));
    Button* paint =
        MenuLook::SecondaryButton(canvas, "Paint", UiPlace::At(UiAnchor::BottomRight, {-20.0f, 30.0f}, {170.0f, 70.0f}),
                                  "PAINT", Call(screen, &Screen::Customize_Button_Func));
    paint->GetComponent<Image>()->color = Color(0.7f, 0.3f, 0.85f, 1.0f);
    screen->Customize_Button = paint->gameObject();

    // The paint panel: the target buttons with their highlight frames, and the picker.
    const UiPlace panelWide = UiPlace::At(UiAnchor::TopRight, {-20.0f, -110.0f}, {380.0f, 400.0f});
    Image* panel = UiFactory::Image(canvas, "Customize_Panel", panelWide, {}, kPanel);
    // Upright, in the room below the turntable, clear of the car and its name.
    PortraitPlace::Add(panel, panelWide, UiPlace::At(UiAnchor::Bottom, {0.0f, 150.0f}, {380.0f, 400.0f}));
    UiFactory::Text(panel, "Title", UiPlace::At(UiAnchor::Top, {0.0f, -10.0f}, {340.0f, 40.0f}), "PAINT", 28,
                    TextAnchor::MiddleCenter, kAccent);
    // Each frame is 4 units larger than its button on every side: 168 by 64 at (16, -52) around
    // 160 by 56 at (20, -56). It is made before the button so that the button lies on top and only
    // a border shows.
    Image* bodyFrame = UiFactory::Image(panel, "Body_Active",
                                        UiPlace::At(UiAnchor::TopLeft, {16.0f, -52.0f}, {168.0f, 64.0f}), {}, kAccent);
    Image* wheelFrame = UiFactory::Image(
        panel, "Wheel_Active", UiPlace::At(UiAnchor::TopRight, {-16.0f, -52.0f}, {168.0f, 64.0f}), {}, kAccent);
    // The frames are decoration and must not catch touches meant for the controls around them.
    bodyFrame->raycastTarget = false;
    wheelFrame->raycastTarget = false;
    // Painting starts with the body, so only the body's frame is shown. This has to agree with
    // Active_Image, which is set to the same frame below.
    wheelFrame->gameObject()->SetActive(false);
    MenuLook::SecondaryButton(
        panel, "Body", UiPlace::At(UiAnchor::TopLeft, {20.0f, -56.0f}, {160.0f, 56.0f}), "BODY",
        Call(screen, [frame = Ref<Image>(bodyFrame)](Screen& s) { s.ActiveBodyColor(frame.Get()); }));
    MenuLook::SecondaryButton(
        panel, "Wheels", UiPlace::At(UiAnchor::TopRight, {-20.0f, -56.0f}, {160.0f, 56.0f}), "WHEELS",
        Call(screen, [frame = Ref<Image>(wheelFrame)](Screen& s) { s.ActiveWheelColor(frame.Get()); }));
    ColorPicker* picker =
        UiFactory::ColorPicker(panel, "Color_Picker", UiPlace::At(UiAnchor::Bottom, {0.0f, 86.0f}, {340.0f, 160.0f}));
    MenuLook::SecondaryButton(panel, "Done", UiPlace::At(UiAnchor::Bottom, {0.0f, 14.0f}, {160.0f, 58.0f}), "DONE",
                              Call(screen, [](Screen& s) {
                                  // The panel is closed before RestorePaintButton runs, as that
                                  // function does nothing while the panel is active.
                                  if (GameObject* p = s.Customize_Panel.Get()) p->SetActive(false);
                                  if (ColorPicker* c = s.colorPicker.Get()) c->SetEnabled(false);
                                  RestorePaintButton(s);
                              }));
    screen->colorPicker = picker;
    screen->Customize_Panel = panel->gameObject();
    screen->Active_Image = bodyFrame;
    screen->bodyActiveUI = bodyFrame;
    panel->gameObject()->SetActive(false);

    // Short of coins: the pop-up's button (or Back) closes it as a coin video's reward would.
    Image* box = MenuLook::ModalPanel(canvas, "Buy_PoPUP", {640.0f, 400.0f}, "Not enough coins");
    UiFactory::Text(box, "Hint", UiPlace::At(UiAnchor::Top, {0.0f, -110.0f}, {580.0f, 70.0f}),
                    "Win missions and levels in the city to earn more.", 26, TextAnchor::MiddleCenter, kLabel);
    Button* ok = MenuLook::PrimaryButton(box, "OK", UiPlace::At(UiAnchor::Bottom, {-130.0f, 30.0f}, {220.0f, 80.0f}),
                                         "OK", Call(screen, &Screen::Skip));
    ok->gameObject()->AddComponent<UiBackButton>();
    // A watched video pays 1500 coins and closes the pop-up.
    MenuLook::SecondaryButton(box, "Coin_Video", UiPlace::At(UiAnchor::Bottom, {0.0f, 124.0f}, {420.0f, 64.0f}),
                              "WATCH A VIDEO: +1500", [] {
                                  // The video service is looked up at the click and not while
                                  // building, so one that is published later is still found.
                                  // Without one, the click only logs a warning and the pop-up
                                  // stays open.
                                  if (IRewardedVideo* videos = Peers::Published<IRewardedVideo::ins, Screen>()) {
                                      videos->ShowRewardedVideo(RewardNames::k1500Coins);
                                  } else {
                                      Log::Warning("car selection: no rewarded videos in this scene");
                                  }
                              });
    // The box's parent is stored, so switching the pop-up on or off takes everything ModalPanel
    // placed around the box with it.
    screen->Buy_PoPUP = box->transform()->parent()->gameObject();

    // The coin store: from the title bar's STORE, or GET COINS on the pop-up. The paint
    // palette rests while the store is open, so a drag in the store paints nothing.
    StoreUI* store = StorePanel::Build(canvas, Call(screen, &Screen::Back_From_Store));
    // Both ways into the store share this step, so each plays the click and calls Add_button on
    // the screen.
    const std::function<void()> opening = Call(screen, [](Screen& s) {
        MenuLook::PlayClick(s.GetComponent<AudioSource>());
        s.Add_button();
    });
    const std::function<void()> open = StorePanel::Opener(store, opening);
    Button* coins =
        MenuLook::PrimaryButton(box, "Get_Coins", UiPlace::At(UiAnchor::Bottom, {130.0f, 30.0f}, {220.0f, 80.0f}),
                                "GET COINS", [screenRef = Ref<Screen>(screen), open] {
                                    // Skip closes the pop-up first, so it isn't left standing when
                                    // the store opens.
                                    if (Screen* s = screenRef.Get()) s->Skip();
                                    open();
                                });
    // Hidden while built: its label is found by name.
    if (Transform* label = coins->transform()->Find("Text")) label->gameObject()->GetComponent<Text>()->fontSize = 28;
    StorePanel::OpenButton(title.bar, store, opening);

    AdsBuilder::Menu(canvas);
    MenuLook::Navigation(canvas->gameObject(), next);
}

}  // namespace

// Ties the scene's name to Build, so this has to run before the scene is asked for by that name.
void CarSelectionScene::Register() { Engine::Get().RegisterScene(std::string(kName), &CarSelectionScene::Build); }

void CarSelectionScene::Build(Scene& /*scene*/) {
    BuildShowroom();
    // The city's sticks have no business in the garage; the city shows its own again.
    for (const std::string& stick : TouchControls::JoystickNames()) TouchControls::HideJoystick(stick);

    GameObject* root = GameObject::Create("Vehicle_Root");
    // The root stands at the height of the table's top, so cars built at its position rest on the
    // disc and not inside it.
    root->transform()->SetPosition({0.0f, kTableTop, 0.0f});
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({6.6f, 3.0f, 6.6f});
    cameraObject->transform()->LookAt({0.0f, 0.9f, 0.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFieldOfView(Screen::kRestFov);
    camera->SetFarClipPlane(200.0f);
    cameraObject->AddComponent<AudioListener>();
    MenuLook::ClickSource(cameraObject);
    auto* framing = cameraObject->AddComponent<ShowroomFraming>();
    framing->centre = root;
    // The distance is measured from the positions set above, about 9.7 metres here, so moving the
    // camera's starting point keeps the framing in step without a second number to change.
    framing->distance = (cameraObject->transform()->position() - root->transform()->position()).Magnitude();

    // Built inactive, so the screen wakes with every piece in place.
    cameraObject->SetActive(false);
    auto* screen = cameraObject->AddComponent<Screen>();
    screen->vehicleRoot = root;
    screen->mCam = cameraObject;
    screen->buttonSound = MenuSounds::ButtonClick();

    const auto& styles = CarModel::Styles();
    for (int n = 0; n < static_cast<int>(styles.size()); ++n) {
        const CarStyle& style = styles[static_cast<std::size_t>(n)];
        const CarParts parts =
            CarModel::Build("Car_" + std::to_string(n), root->transform()->position(), 0.0f, style, style.body, true);
        parts.root->transform()->SetParent(root->transform());
        // Only the first car starts visible; the others are built in the same place and would
        // otherwise overlap it.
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
        // The remainder lets a short table serve any number of cars: with six ratings, car 7 takes
        // entry 1. Each list gets exactly one entry per pass, which keeps index n pointing at the
        // same car in all of them.
        screen->cost.push_back(kPrices[n % std::size(kPrices)]);
        screen->Damage.push_back(kDamage[n % std::size(kDamage)]);
        screen->Range.push_back(kRange[n % std::size(kRange)]);
        screen->Stability.push_back(kStability[n % std::size(kStability)]);
        screen->gunnames.push_back(style.name);
    }

    GameObject* sparkle = GameObject::Create("Particles");
    sparkle->transform()->SetPosition({0.0f, kTableTop + 0.6f, 0.0f});
    PropBuilder::Burst(sparkle, 60, 4.0f, 1.2f, 0.12f, Color(1.0f, 0.85f, 0.35f));
    // The burst is handed over switched off, so nothing sparkles until the screen's Particles
    // object is activated.
    sparkle->SetActive(false);
    screen->Particles = sparkle;

    // This must come before the activation below, since it fills the text, button and panel fields
    // of the screen.
    BuildCanvas(screen);
    cameraObject->SetActive(true);
}

}  // namespace qv
