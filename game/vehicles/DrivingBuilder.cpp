/*
 * Creates the scene objects that let a hero get into a vehicle, drive it and get out, and wires
 * them to one GameControl. The camera rig comes first, then the buttons and panels, then the
 * mission arrows. The heroes come last, because their DriveVehicle entries take the get-in button
 * and the rig made before. Held buttons only press a named control, which is polled elsewhere,
 * while click buttons call a GameControl handler directly.
 */
#include "game/vehicles/DrivingBuilder.h"

#include <string>

#include "game/core/Qorvan_GameManager.h"
#include "game/core/levelmanager.h"
#include "game/hero/weapons.h"
#include "game/powers/AimAtView.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/DrivingControls.h"
#include "game/vehicles/GameControl.h"
#include "game/vehicles/VehicleCamera.h"
#include "game/weapons/WeaponTemplates.h"
#include "game/world/Layers.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/OffScreenIndicator.h"
#include "platform/ui/UiFactory.h"

namespace qv {
namespace {

constexpr Color kPedal{0.12f, 0.12f, 0.16f, 0.85f};
constexpr Color kGas{0.15f, 0.6f, 0.25f, 0.9f};
constexpr Color kStop{0.75f, 0.18f, 0.15f, 0.9f};
constexpr Color kAction{0.15f, 0.45f, 0.85f, 0.95f};

// Makes a button without a handler: it presses the named control, and DrivingControls::Update asks
// for the driving ones by the same name. A name that differs from the constant used there would
// leave the button without effect on the vehicle.
Button* Held(RectTransform* panel, std::string_view control, const char* name, const char* label, Vector2 anchor,
             Vector2 at, Vector2 size, Color color) {
    Button* button = UiFactory::TouchButton(panel, name, UiPlace::At(anchor, at, size), std::string(control), label);
    button->GetComponent<Image>()->color = color;
    return button;
}

Button* Click(UiParent parent, std::string_view controlName, const char* name, const char* label, const UiPlace& place,
              void (GameControl::*handler)()) {
    // Only the member function pointer is captured. The GameControl is looked up at each press, so
    // the button does nothing when there is none and never holds on to an old one.
    Button* button = UiFactory::KeyButton(parent, name, place, std::string(controlName), label, [handler] {
        if (GameControl* game = GameControl::manager.Get()) (game->*handler)();
    });
    button->GetComponent<Image>()->color = kAction;
    return button;
}

}  // namespace

void DrivingBuilder::AddVehicleLaunchers(GameObject* hero, GameObject* aim) {
    auto* buttons = hero->GetComponent<weapons>();
    GameObject* holder = buttons ? buttons->Weapon_Positon.Get() : nullptr;
    // A hero without a weapons component or a gun holder gets no vehicle launchers, and the rest
    // of his setup goes on.
    if (!holder) return;
    // Every layer bit is set except the player's, which leaves the hero out of what the launchers
    // aim at.
    const std::uint32_t notHero = ~LayerMask::Of({kLayerPlayer}).value;
    // The order counts: GameControl takes up launcher 5 in the vehicle, which is the rifle as long
    // as it is added after the rockets.
    const std::pair<Prefab, const char*> guns[] = {{WeaponTemplates::RocketLauncher(), "Vehicle_Rockets"},
                                                   {WeaponTemplates::Rifle(), "Vehicle_Gun"}};
    for (const auto& [prefab, name] : guns) {
        GameObject* gun = Engine::Get().Instantiate(prefab, holder->transform());
        gun->SetName(name);
        auto* view = gun->AddComponent<AimAtView>();
        // This is the on-foot camera and may be null. GameControl::SetAimCamera replaces it on the
        // in-car launcher when the player gets in.
        view->view = aim;
        view->layers = notHero;
    }
}

GameObject* DrivingBuilder::BuildCamera(const char* name) {
    GameObject* rig = GameObject::Create(name);
    rig->SetTag("MainCamera");
    auto* camera = rig->AddComponent<Camera>();
    camera->SetFarClipPlane(2500.0f);
    camera->SetFieldOfView(60.0f);
    rig->AddComponent<AudioListener>();
    rig->AddComponent<VehicleCamera>();
    rig->SetActive(false);
    return rig;
}

// Both pointers are used unchecked, so the manager and the level must exist. The walking camera,
// the coin bar and the markers are each tested before use.
void DrivingBuilder::Build(Qorvan_GameManager* game, levelmanager* level) {
    GameObject* holder = GameObject::Create("GameControl");
    auto* control = holder->AddComponent<GameControl>();
    holder->AddComponent<DrivingControls>();

    GameObject* rig = BuildCamera("Vehicle_Cam");
    // The same rig is stored twice: CameraSwitch steps the views of the VehicleCamera, while the
    // launchers aim from the Camera.
    control->vehicleCamera = rig->GetComponent<VehicleCamera>();
    control->Vehicle_Camera = rig->GetComponent<Camera>();
    GameObject* walking = game->Ground_Cam.Get();
    if (walking) {
        // The eye is found by its path under the walking rig. Renaming either child would leave
        // Third_Person_Camera unset, and the launchers below would then start without a view.
        if (Transform* eye = walking->transform()->Find("Pivot/Camera")) {
            control->Third_Person_Camera = eye->gameObject()->GetComponent<Camera>();
        }
    }

    // On foot: the get-in button, with the ground controls.
    GameObject* ground = game->Game_Controller.Get();
    Button* getIn =
        Click(ground, DrivingControls::kGetIn, "Get_In_Vehicle", "GET IN",
              UiPlace::At(UiAnchor::BottomRight, {-20.0f, 500.0f}, {200.0f, 80.0f}), &GameControl::GetInVehicle);
    // Starts hidden; every hero's DriveVehicle is given this same button further down.
    getIn->gameObject()->SetActive(false);
    control->getInVehicle = getIn->gameObject();

    // While driving: the pedals on the right, the steering on the left.
    GameObject* hud = game->Coin_Bar ? game->Coin_Bar->parent() : nullptr;
    RectTransform* driving = UiFactory::Element(hud, "VehicleControls", UiPlace::Fill());
    Held(driving, DrivingControls::kAccelerate, "Accelerate", "GAS", UiAnchor::BottomRight, {-40.0f, 170.0f},
         {140.0f, 190.0f}, kGas);
    Held(driving, DrivingControls::kBrake, "Brake", "BRAKE", UiAnchor::BottomRight, {-200.0f, 40.0f}, {140.0f, 130.0f},
         kStop);
    Held(driving, DrivingControls::kHandBrake, "HandBrake", "HAND", UiAnchor::BottomRight, {-40.0f, 40.0f},
         {140.0f, 110.0f}, kPedal);
    // Both steering buttons are 150 wide and their offsets differ by 170, which leaves a gap of 20
    // between them.
    Held(driving, DrivingControls::kLeft, "Left", "<", UiAnchor::BottomLeft, {40.0f, 40.0f}, {150.0f, 150.0f}, kPedal);
    Held(driving, DrivingControls::kRight, "Right", ">", UiAnchor::BottomLeft, {210.0f, 40.0f}, {150.0f, 150.0f},
         kPedal);
    // This control is not among those DrivingControls reads, so firing does not pass through
    // GameControl's shared inputs.
    Held(driving, "WeaponShoot", "Fire", "FIRE", UiAnchor::BottomRight, {-200.0f, 190.0f}, {140.0f, 110.0f}, kStop);
    Button* getOut =
        Click(driving, DrivingControls::kGetOut, "Get_Out_Vehicle", "GET OUT",
              UiPlace::At(UiAnchor::Right, {-40.0f, 120.0f}, {170.0f, 80.0f}), &GameControl::GetOutVehicle);
    control->Get_Out_Vehicle = getOut->gameObject();
    // Hiding the parent hides all its buttons at once, so they need no switching one by one.
    driving->gameObject()->SetActive(false);

    RectTransform* extra = UiFactory::Element(hud, "VehicleExtraControls", UiPlace::Fill());
    Click(extra, DrivingControls::kView, "Camera_View", "VIEW",
          UiPlace::At(UiAnchor::Right, {-40.0f, 20.0f}, {170.0f, 80.0f}), &GameControl::CameraSwitch);
    extra->gameObject()->SetActive(false);

    // The arrow towards the next open mission marker, from the camera in use.
    auto* arrows =
        UiFactory::Element(hud, "Mission_Arrows", UiPlace::Fill())->gameObject()->AddComponent<OffScreenIndicator>();
    if (GameObject* markers = game->Mission_triggers.Get()) {
        // Takes the direct children as they stand now; a marker added later is not picked up here.
        for (int i = 0; i < markers->childCount(); ++i) arrows->targets.emplace_back(markers->GetChild(i));
    }
    // The arrows start with the walking camera; GameControl::offchangecamera replaces it after
    // each change between walking and driving.
    if (walking) {
        if (Transform* eye = walking->transform()->Find("Pivot/Camera")) {
            arrows->camera = eye->gameObject()->GetComponent<Camera>();
        }
    }
    // Clear of the edge tags of the level's targets.
    arrows->edgeMargin = 0.2f;
    control->offscreenobj = arrows;

    GameObject* aim = control->Third_Person_Camera ? control->Third_Person_Camera->gameObject() : nullptr;
    for (const Ref<GameObject>& ref : level->players) {
        GameObject* hero = ref.Get();
        // Empty player slots are skipped, so the list may have gaps.
        if (!hero) continue;
        AddVehicleLaunchers(hero, aim);
        auto* entry = hero->AddComponent<DriveVehicle>();
        entry->getInButton = getIn->gameObject();
        entry->walkingCamera = walking;
        entry->vehicleCamera = rig->GetComponent<VehicleCamera>();
    }
}

}  // namespace qv
