/*
 * Runs the garage screen: it pages through the cars, sells them, saves the chosen one and its
 * paint, and turns the view around it. `i` indexes prices, names and stats, while
 * currentVehicleNumber picks the model and its materials; Page steps both together. gunselected
 * sets the screen by the stored price, where 0 means owned. Every frame Paint copies the picker's
 * colour onto the part whose marker image is on, so SyncPicker must load the picker whenever the
 * car or the part changes, or the new one would take the old colour.
 */
#include "game/menus/Qorvan_CarSelection.h"

#include <algorithm>

#include "game/core/ProgressKeys.h"
#include "game/core/ProgressRules.h"
#include "game/core/RefHelpers.h"
#include "game/core/SceneNames.h"
#include "game/vehicles/CarModel.h"
#include "game/vehicles/CarPaint.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/services/Log.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Format.h"

namespace qv {
namespace {

std::string PriceKey(int index) { return ProgressRules::PriceKey(ProgressKeys::kCostCarz, index); }

// Gives 0 or an empty value outside the list, so a price or name list shorter than the garage
// shows blanks instead of being read past its end.
template <typename T>
T At(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(index)] : T{};
}

// Keeps paging circular both ways: with 5 cars, 5 becomes 0 and -1 becomes 4. The last step is
// needed because % keeps the sign of a negative value. An empty garage gives 0.
int Wrap(int value, int count) {
    if (count <= 0) return 0;
    value %= count;
    return value < 0 ? value + count : value;
}

}  // namespace

void Qorvan_CarSelection::Awake() {
    ins = this;
    // Read before showing car 0 replaces it.
    const int stored = Prefs::GetInt(ProgressKeys::kCarz);
    if (stored < 0 || stored >= static_cast<int>(vehicleSetting.size())) {
        Log::Warning("Qorvan_CarSelection '" + name() + "': the stored car " + std::to_string(stored) +
                     " is not in the garage; showing car 0 (choose a car again)");
    }
    // The paint each car was given on an earlier visit.
    for (std::size_t n = 0; n < vehicleSetting.size(); ++n) {
        // Paint is stored by position in vehicleSetting, the same index Paint() saves under, so
        // reordering the garage moves saved colours to other cars.
        CarParts parts;
        parts.bodyMat = vehicleSetting[n].bodyMat;
        parts.ringMat = vehicleSetting[n].ringMat;
        CarPaint::Apply(parts, static_cast<int>(n));
    }
}

void Qorvan_CarSelection::OnEnable() {
    gunselected(0);
    // A scale of 0 left by a paused scene would stop the doors and the camera, which ease by
    // deltaTime.
    Time::SetTimeScale(1.0f);
}

void Qorvan_CarSelection::Start() {
    i = 0;
    const int firstPrice = At(cost, 0);
    SetText(guncost, firstPrice != 0 ? "$" + Format::N0(firstPrice) : "");

    // Car 0 becomes the choice on entry whatever was stored before, and its buy button is hidden
    // below without a look at the price.
    Prefs::SetInt(ProgressKeys::kCarz, 0);
    if (Slider* bar = specs[0].Get()) bar->SetValue(static_cast<float>(At(Damage, 0)));
    SetText(guntext, At(gunnames, 0));
    if (Slider* bar = specs[1].Get()) bar->SetValue(static_cast<float>(At(Range, 0)));
    if (Slider* bar = specs[2].Get()) bar->SetValue(static_cast<float>(At(Stability, 0)));

    // Locked cars always show their scene price, so the table itself is not read back.
    std::vector<int> seeded = cost;
    ProgressRules::SeedPrices(ProgressKeys::kFirstTimeCar, ProgressKeys::kCostCarz, seeded,
                              SeedFlagRepair::ResetNegative);

    SetActive(buybutton, false);
    ActiveBodyColor(Active_Image.Get());
    Particles_On();
}

void Qorvan_CarSelection::Update() {
    const float dt = Time::deltaTime();
    SetText(Cash_Text, Format::N0(Prefs::GetInt(ProgressKeys::kCash)));
    SetText(Diamond_Text, Format::N0(Prefs::GetInt(ProgressKeys::kDiamond)));
    EaseDoors(dt);
    if (VehicleSetting* car = Shown()) {
        // The light and door modes belong to the screen, not to a car, so they carry over to the
        // next one shown.
        SetActive(car->lights, LightsMode != 0);
        SetText(carNameUI, car->name);
    }
    Orbit(dt);
    Paint();
}

// Fills the price, name and stat fields for car `index`. An owned car is saved as the choice just
// by being shown; a locked one leaves the earlier choice in Prefs. The 3D model is not switched
// here but in Page.
void Qorvan_CarSelection::gunselected(int index) {
    PlayClick();
    if (StoredPrice(index) != 0) {
        SetText(guncost, Format::N0(At(cost, index)));
        SetActive(buybutton, true);
        SetActive(Select_Button, false);
        SetActive(Customize_Panel, false);
        SetActive(Customize_Button, false);
        SetPicker(false);
    } else {
        Prefs::SetInt(ProgressKeys::kCarz, index);
        SetText(guncost, "");
        SetActive(buybutton, false);
        SetActive(Select_Button, true);
        SetActive(Customize_Panel, false);
        SetPicker(false);
    }
    i = index;
    SetText(guntext, At(gunnames, index));
    if (Slider* bar = specs[0].Get()) bar->SetValue(static_cast<float>(At(Damage, index)));
    if (Slider* bar = specs[1].Get()) bar->SetValue(static_cast<float>(At(Range, index)));
    if (Slider* bar = specs[2].Get()) bar->SetValue(static_cast<float>(At(Stability, index)));
}

void Qorvan_CarSelection::NextVehicle() { Page(+1); }

void Qorvan_CarSelection::PreviousVehicle() { Page(-1); }

void Qorvan_CarSelection::Page(int step) {
    const int count = static_cast<int>(vehicleSetting.size());
    if (count == 0) return;
    // Once a rims marker has been chosen, paging hides both markers, and nothing takes paint until
    // a part is picked again. Before that the body marker can stay on, and SyncPicker below loads
    // the next car's colour.
    if (wheelActiveUI) {
        if (Image* wheel = wheelActiveUI.Get()) wheel->gameObject()->SetActive(false);
        if (Image* body = bodyActiveUI.Get()) body->gameObject()->SetActive(false);
    }
    currentVehicleNumber = Wrap(currentVehicleNumber + step, count);
    for (int n = 0; n < count; ++n)
        SetActive(vehicleSetting[static_cast<std::size_t>(n)].vehicle, n == currentVehicleNumber);
    i = Wrap(i + step, count);
    gunselected(i);
    SyncPicker();
    Particles_On();
}

void Qorvan_CarSelection::buygun() {
    PlayClick();
    // Called for its side effect: a negative stored price is repaired before Buy runs.
    StoredPrice(i);
    if (ProgressRules::Buy(ProgressKeys::kCostCarz, i, ProgressKeys::kCarz) == BuyResult::NotEnoughCoins) {
        SetActive(Buy_PoPUP, true);
        SetActive(Select_Button, false);
        SetPicker(false);
        SetActive(Customize_Panel, false);
        return;
    }
    gunselected(i);
}

void Qorvan_CarSelection::Customize_Button_Func() {
    SetActive(Customize_Panel, true);
    SetPicker(true);
    SetActive(Customize_Button, false);
    ActiveBodyColor(Active_Image.Get());
}

// Makes the body the painted part. The rims marker has to go off, because the rims win in Paint
// when both are on; the comparison spares an image that serves both parts. A null image keeps the
// earlier body marker but still hides the rims one.
void Qorvan_CarSelection::ActiveBodyColor(Image* image) {
    if (image) {
        image->gameObject()->SetActive(true);
        bodyActiveUI = image;
    }
    if (Image* wheel = wheelActiveUI.Get(); wheel && wheel != image) wheel->gameObject()->SetActive(false);
    SyncPicker();
}

void Qorvan_CarSelection::ActiveWheelColor(Image* image) {
    if (image) {
        image->gameObject()->SetActive(true);
        wheelActiveUI = image;
    }
    if (Image* body = bodyActiveUI.Get(); body && body != image) body->gameObject()->SetActive(false);
    SyncPicker();
}

void Qorvan_CarSelection::CarDoors() { DoorsMode = DoorsMode == 0 ? 1 : 0; }

void Qorvan_CarSelection::CarLights() { LightsMode = LightsMode == 0 ? 1 : 0; }

void Qorvan_CarSelection::Skip() {
    SetActive(Select_Button, true);
    SetActive(buybutton, true);
    SetActive(Buy_PoPUP, false);
    SetPicker(true);
}

void Qorvan_CarSelection::Skip_Panel_Off() {
    SetActive(Select_Button, false);
    SetActive(buybutton, false);
    SetPicker(false);
}

// Paired with Back_From_Store: the picker is switched off here and on again there, in both cases
// only while the customize panel is showing.
void Qorvan_CarSelection::Add_button() {
    if (GameObject* panel = Customize_Panel.Get(); panel && panel->activeInHierarchy()) SetPicker(false);
}

void Qorvan_CarSelection::Back_From_Store() {
    if (GameObject* panel = Customize_Panel.Get(); panel && panel->activeInHierarchy()) SetPicker(true);
}

void Qorvan_CarSelection::Next() {
    SetPicker(false);
    SceneManager::LoadScene(SceneNames::kLevelSelection);
}

void Qorvan_CarSelection::Back() { SceneManager::LoadScene(SceneNames::kHeroSelection); }

void Qorvan_CarSelection::Particles_On() {
    SetActive(Particles, true);
    Invoke(&Qorvan_CarSelection::Particles_Off, kParticlesSeconds);
}

void Qorvan_CarSelection::Particles_Off() { SetActive(Particles, false); }

void Qorvan_CarSelection::PlayClick() {
    AudioSource* audio = GetComponent<AudioSource>();
    if (audio && buttonSound) audio->PlayOneShot(buttonSound);
}

// 0 means owned and a positive number is the price; a negative one is invalid and is rewritten
// from the scene's list. A stored -500 for a car listed at 2000 becomes 2000 again, while a car
// beyond the end of the list becomes 0, so owned.
int Qorvan_CarSelection::StoredPrice(int index) {
    const int stored = Prefs::GetInt(PriceKey(index));
    if (stored >= 0) return stored;
    const int repaired = std::max(0, At(cost, index));
    Log::Warning("Qorvan_CarSelection '" + name() + "': the stored price of car " + std::to_string(index) + " is " +
                 std::to_string(stored) + "; it costs " + std::to_string(repaired) + " again");
    Prefs::SetInt(PriceKey(index), repaired);
    return repaired;
}

void Qorvan_CarSelection::SetPicker(bool enabled) {
    if (ColorPicker* picker = colorPicker.Get()) picker->SetEnabled(enabled);
}

Qorvan_CarSelection::VehicleSetting* Qorvan_CarSelection::Shown() {
    if (currentVehicleNumber < 0 || currentVehicleNumber >= static_cast<int>(vehicleSetting.size())) return nullptr;
    return &vehicleSetting[static_cast<std::size_t>(currentVehicleNumber)];
}

void Qorvan_CarSelection::SyncPicker() {
    ColorPicker* picker = colorPicker.Get();
    VehicleSetting* car = Shown();
    if (!picker || !car) return;
    const Image* wheel = wheelActiveUI.Get();
    const Image* body = bodyActiveUI.Get();
    // The rims are tested first, as in Paint, so the picker starts from the colour of the part it
    // is about to paint.
    if (wheel && wheel->gameObject()->activeSelf() && car->ringMat) {
        picker->SetColorWithoutNotify(car->ringMat->color());
    } else if (body && body->gameObject()->activeSelf() && car->bodyMat) {
        picker->SetColorWithoutNotify(car->bodyMat->color());
    }
}

void Qorvan_CarSelection::Paint() {
    const ColorPicker* picker = colorPicker.Get();
    VehicleSetting* car = Shown();
    if (!picker || !car) return;
    const Image* wheel = wheelActiveUI.Get();
    const Image* body = bodyActiveUI.Get();
    std::shared_ptr<Material> target;
    CarPaint::Target which = CarPaint::Target::Body;
    if (wheel && wheel->gameObject()->activeSelf()) {
        target = car->ringMat;
        which = CarPaint::Target::Rims;
    } else if (body && body->gameObject()->activeSelf()) {
        target = car->bodyMat;
    }
    if (!target) return;
    const Color picked = picker->color();
    // Compared in 8-bit steps, so tiny float differences do not cause a save every frame: 0.6010
    // and 0.6015 are both 153 of 255.
    if (target->color().ToColor32() == picked.ToColor32()) return;
    target->SetColor(picked);
    CarPaint::Store(which, currentVehicleNumber, picked);
}

void Qorvan_CarSelection::EaseDoors(float dt) {
    VehicleSetting* car = Shown();
    if (!car) return;
    // About 8% of the remaining angle per frame at 60 frames a second; the clamp keeps a frame
    // longer than 0.2 s from overshooting.
    const float t = Mathf::Clamp01(dt * 5.0f);
    const Vector3 open{car->doorAxle_x, car->doorAxle_y, car->doorAxle_z};
    const Quaternion left = DoorsMode == 1 ? Quaternion::Euler(open) : Quaternion::Identity();
    const Quaternion right = DoorsMode == 1 ? Quaternion::Euler(-open) : Quaternion::Identity();
    // About each hinge's own frame, so a car standing at any angle opens its doors outward.
    if (GameObject* door = car->leftDoor.Get()) {
        door->transform()->SetLocalRotation(Quaternion::Slerp(door->transform()->localRotation(), left, t));
    }
    if (GameObject* door = car->rightDoor.Get()) {
        door->transform()->SetLocalRotation(Quaternion::Slerp(door->transform()->localRotation(), right, t));
    }
}

void Qorvan_CarSelection::Orbit(float dt) {
    ColorPicker* picker = colorPicker.Get();
    Camera* camera = GetComponent<Camera>();
    if (!camera) camera = Camera::main();
    // Read before ClearPressFlag below wipes it, so a drag on the picker does not also turn the
    // view.
    const bool pressingPicker = picker && picker->pressFlag();
    if (!Input::GetMouseButton(0) || pressingPicker) {
        // `x` is the turn in degrees for this frame. Easing it towards the slow idle spin lets the
        // view glide on after a drag instead of stopping dead.
        x = Mathf::Lerp(x, cameraRotateSpeed * 0.02f, dt * 10.0f);
        if (camera) camera->SetFieldOfView(Mathf::Lerp(camera->fieldOfView(), kRestFov, dt));
        if (picker) picker->ClearPressFlag();
    } else {
        // Limited to 2 either way, so a fast flick aims for at most twice cameraRotateSpeed. The
        // clamp of the view angle below needs kDragFov to be no greater than kRestFov.
        const float drag = std::clamp(Input::GetAxis("Mouse X"), -2.0f, 2.0f) * cameraRotateSpeed;
        x = Mathf::Lerp(x, drag, dt * 5.0f);
        if (camera) {
            const float fov = std::clamp(camera->fieldOfView(), kDragFov, kRestFov);
            camera->SetFieldOfView(Mathf::Lerp(fov, kDragFov, dt));
        }
    }
    if (GameObject* centre = vehicleRoot.Get()) {
        // Moves this component's own object, not `camera`: a main camera used as the fallback gets
        // the zoom, but circles only if it is this object or hangs under it.
        transform()->RotateAround(centre->transform()->position(), Vector3::Up(), x);
    }
}

}  // namespace qv
