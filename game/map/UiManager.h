#pragma once
#include <string>

#include "game/core/GameplayPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace qv {

class AIContoller;
class AIVehicle;
class Camera;
class FreeLookCam;
class Image;
class Text;
class ThirdPersonOrbitCamBasic;
class VehicleCamera;

/// The gameplay HUD's manager: after every frame's updates it shows the control set
/// of the camera in use (driving: the dashboard and the driving controls; walking:
/// the hero's controls; flying: none), keeps the mini-map on the player, fills the
/// car's dashboard while the player drives, and runs the full-screen city map,
/// which is dragged and zoomed within fixed bounds.
///
/// The three cameras come from the traffic registry (`AIContoller::manager`); a
/// camera is in use while its component is enabled on an active object.
class UiManager : public IMapPlayer {
public:
    /// The HUD panels it shows and hides; the last three may be absent.
    struct Panels {
        Ref<GameObject> tachometer;
        Ref<GameObject> miniMap;
        Ref<GameObject> bigMap;
        Ref<GameObject> vehicleControl;
        Ref<GameObject> playerControl;
        Ref<GameObject> extraControl;
    };
    struct MapUI {
        /// Template of the player's icon on the map layer.
        Prefab playerIcon;
        Ref<Camera> miniMapView;
        Ref<Camera> bigMapView;
        /// The map layer: the flat copy of the city both map cameras look at.
        Ref<GameObject> mapPlane;
    };
    struct VehicleUI {
        Ref<Image> tachometerNeedle;
        Ref<Image> barShiftGUI;
        Ref<Text> speedText;
        Ref<Text> gearText;
    };
    /// Big map limits: orthographic size (kept negative) and the camera's x and z.
    static constexpr float kMinMapSize = -500.0f;
    static constexpr float kMaxMapSize = -300.0f;
    static constexpr float kMapMinX = 400.0f;
    static constexpr float kMapMaxX = 1650.0f;
    static constexpr float kMapMinZ = 250.0f;
    static constexpr float kMapMaxZ = 1800.0f;
    /// Names of the driving controls' panels under the HUD canvas.
    static constexpr const char* kVehicleControlsName = "VehicleControls";
    static constexpr const char* kExtraControlsName = "VehicleExtraControls";
    /// The control that closes the big map (Escape).
    static constexpr const char* kMapCloseControl = "MapClose";

    /// The player's icon on the map layer, made at start.
    static inline Ref<GameObject> instPlayerIcon;
    static inline Ref<UiManager> ins;

    Panels panels;
    MapUI mapUI;
    VehicleUI vehicleUI;
    /// The hero the map follows.
    Ref<GameObject> player;
    /// The walking camera's object.
    Ref<GameObject> camera;
    /// The big map camera's object.
    Ref<GameObject> mapcampos;
    /// Gear shown on the dashboard.
    int gearst = 0;
    /// Tachometer needle angle, degrees.
    float thisAngle = -150.0f;
    Ref<AIVehicle> AIVehicleComponent;
    /// Where the big map camera starts; it goes back there every time the map opens or closes.
    Vector3 curPosBigMap;
    Ref<GameObject> Active_Mission;

    /// The HUD canvas, where the driving controls' panels are found by name at start.
    Ref<GameObject> hud;

    void Awake() override;
    void Start() override;
    /// Escape (the map's close control) closes the big map.
    void Update() override;
    void LateUpdate() override;

    /// Fills the dashboard from the driven car.
    void ShowVehicleUI();
    /// Opens (true) or closes the full-screen map.
    void ShowBigMap(bool active);
    /// Zooms the big map: adds `value` to its camera's orthographic size.
    void MapSize(float value);
    /// Puts the player's icon and the mini-map camera over the player.
    void ShowMiniMapUI();

    void SetPlayer(GameObject* target) override { player = target; }

    /// The gear label for a gearbox state: the text and whether it is green, red or white.
    enum class GearColour { Green, Red, White };
    struct GearLabel {
        std::string text;
        GearColour colour;
    };
    static GearLabel GearLabelFor(bool automatic, bool neutral, int gear, float speed);
    /// The needle angle for an engine speed: clamp(rpm / 20 - 175, -180, 90).
    static float NeedleAngle(float motorRPM);
    /// The speed as the dashboard writes it: truncated towards zero.
    static std::string SpeedLabel(float speed);

    /// The registry's cameras; null while the scene has no registry.
    VehicleCamera* DrivingCamera() const;
    FreeLookCam* WalkingCamera() const;
    ThirdPersonOrbitCamBasic* FlyingCamera() const;

private:
    AIContoller* Registry() const;
    /// Shows the control set of the camera in use; false when none is in use.
    bool ApplyControlSet();
    /// Where a world point lies on the map layer (the layer may sit shifted in x and z).
    Vector3 MapOffset() const;
};

}  // namespace qv
