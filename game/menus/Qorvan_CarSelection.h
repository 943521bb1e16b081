#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace qv {

/// The garage: one car at a time on the turntable with its name, price and three
/// rating bars; paging through the cars (wrapping), buying a locked car with coins,
/// painting the body or the wheels with the colour picker, doors and lights, and
/// the camera (the object this sits on) orbiting the car while the player drags.
///
/// Each frame, in order: balances, doors easing towards open or shut, lights and
/// name, camera orbit (a slow turn of its own unless the player drags outside the
/// picker), then paint (the highlighted target of the car on show follows the
/// picker). The last owned car shown is stored as "Carz"; the paint is kept per
/// car (CarPaint) so the summoned car in the city wears it.
class Qorvan_CarSelection : public Component {
public:
    /// One car of the garage, filled by the scene.
    struct VehicleSetting {
        std::string name = "Car 1";
        /// The car model; only the car on show is active.
        Ref<GameObject> vehicle;
        /// Wheel and body materials, painted while their highlight is on.
        std::shared_ptr<Material> ringMat;
        std::shared_ptr<Material> bodyMat;
        /// Active while lights mode is 1.
        Ref<GameObject> lights;
        /// Open orientation of the left door (degrees); the right door opens to the negated angles.
        float doorAxle_x = 0.0f;
        float doorAxle_y = 45.0f;
        float doorAxle_z = 0.0f;
        Ref<GameObject> leftDoor;
        Ref<GameObject> rightDoor;
    };

    /// Centre of the turntable; the camera orbits its position.
    Ref<GameObject> vehicleRoot;
    Ref<ColorPicker> colorPicker;
    /// Orbit speed factor.
    float cameraRotateSpeed = 5.0f;
    Ref<Text> carNameUI;
    /// Highlight of the paint target; at most one is active.
    Ref<Image> bodyActiveUI;
    Ref<Image> wheelActiveUI;
    /// Index = car number.
    std::vector<VehicleSetting> vehicleSetting;
    /// Orbit step in degrees applied this frame.
    float x = 0.0f;
    int currentVehicleNumber = 0;
    /// Rating bars: 0 damage, 1 range, 2 stability.
    std::array<Ref<Slider>, 3> specs;
    std::vector<int> Damage;
    std::vector<int> Range;
    std::vector<int> Stability;
    /// Price in coins of each car (scene values).
    std::vector<int> cost;
    /// Title of each car shown in `guntext`.
    std::vector<std::string> gunnames;
    Ref<Text> guntext;
    Ref<Text> guncost;
    /// Held for the scene.
    Ref<GameObject> selectedgun;
    Ref<GameObject> buybutton;
    Ref<GameObject> Select_Button;
    /// Held for the scene.
    Ref<GameObject> nocash;
    Ref<GameObject> mCam;
    /// Played through the AudioSource on this object.
    std::shared_ptr<AudioClip> buttonSound;
    /// Shown when coins are short.
    Ref<GameObject> Buy_PoPUP;
    Ref<GameObject> Customize_Panel;
    Ref<GameObject> Customize_Button;
    Ref<Text> Cash_Text;
    Ref<Text> Diamond_Text;
    /// The body highlight used when the paint panel opens.
    Ref<Image> Active_Image;
    /// Shown for 2 s when a car is shown.
    Ref<GameObject> Particles;
    /// Held for the scene.
    Ref<GameObject> Loading_Panel;
    /// The car whose price and buttons are shown (always the same as currentVehicleNumber).
    int i = 0;
    /// 0 closed / off, 1 open / on.
    int DoorsMode = 0;
    int LightsMode = 0;

    /// The screen that woke last.
    static inline Ref<Qorvan_CarSelection> ins;

    /// Seconds the particles stay after a car is shown.
    static constexpr float kParticlesSeconds = 2.0f;
    /// The field of view the camera rests at, and the closer one while dragging.
    static constexpr float kRestFov = 60.0f;
    static constexpr float kDragFov = 50.0f;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Shows the price, or the select state, of car `index`.
    void gunselected(int index);
    void NextVehicle();
    void PreviousVehicle();
    /// Buys the car on show.
    void buygun();
    /// Opens the paint panel.
    void Customize_Button_Func();
    /// Chooses the paint target; the image is that target's highlight.
    void ActiveBodyColor(Image* image);
    void ActiveWheelColor(Image* image);
    void CarDoors();
    void CarLights();
    /// Closes the short-of-coins pop-up (a coin video's reward, or its claim button).
    void Skip();
    void Skip_Panel_Off();
    /// Opening and leaving the coin store.
    void Add_button();
    void Back_From_Store();
    void Next();
    void Back();
    void Particles_On();
    void Particles_Off();

private:
    void PlayClick();
    void Page(int step);
    /// The stored price of car `index`; a negative one (an edited file) is put back to the scene price.
    int StoredPrice(int index);
    void SetPicker(bool enabled);
    /// Moves the picker onto the colour the highlighted target of the car on show
    /// already has, so showing a car or choosing a target never repaints it.
    void SyncPicker();
    void Paint();
    void EaseDoors(float dt);
    void Orbit(float dt);
    VehicleSetting* Shown();
};

}  // namespace qv
