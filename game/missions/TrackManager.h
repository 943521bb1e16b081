#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/time/Routine.h"

namespace qv {

class AudioSource;
class BoxCollider;
class LineRenderer;
class Text;

/// Raised when a lap completes.
using TrackManagerStatus = std::function<void()>;

/// A checkpoint race track: the object named "TrackManager", whose children are its
/// gates in driving order. One gate is live at a time (its detector on, its pipes and
/// lights in the active colour) and the one after it shows the "next" colour. Passing
/// the first gate starts the lap clock, passing the last stops it and keeps the best.
///
/// A gate's children: "NeonPipes" (its first material's "_Color" and "_EmissionColor"
/// are set), "Detector" (the trigger, with a WaypointDetector), "lights" (each child a
/// light), "sound" (optional sound source) and the curve anchors "p0", "pm0", "p1".
class TrackManager : public Component {
public:
    static constexpr const char* kName = "TrackManager";

    int waypointCounter = 0;
    std::vector<Ref<GameObject>> waypointArray;
    Color inactiveWaypointColor;
    Color nextWaypointColor;
    Color activeWaypointColor;
    float lightRange = 10.0f;
    float waypointSound = 0.2f;
    float bestLapTime = 999.0f;
    float lapTime = 0.0f;
    RoutineHandle myMethod;
    Ref<Text> bestLapTime_UI;
    Ref<Text> lapTime_UI;
    /// The panel holding the two labels, shown once the first lap starts (optional).
    Ref<GameObject> lapPanel;
    /// Gate template for CreateWaypoint.
    Prefab waypointPrefab;
    /// Nobody in the game listens; raised when a lap completes.
    static inline TrackManagerStatus onTrackManagerFinished;

    void Awake() override;
    void Start() override;

    /// A gate detector saw the player pass; the live gate is assumed.
    void PassedThroughThisPoint(GameObject* waypoint);
    void FindWayPoints();
    void DisableTriggers();
    void ActivateNextWayPoint();
    void ActivateSecondNextWayPoint();
    void DeactivateCurrentWayPoint();
    void LapTimerMethod();
    Routine TrackLapTime();
    void LightRangeUpdate();
    void WaypointSoundLevel();
    GameObject* CreateWaypoint();
    void OnePaintMethodToRuleThemAll() {}

    /// `seconds` as the labels show it: two decimals in the device's number format and " sec".
    static std::string LapText(float seconds);

private:
    static void Paint(GameObject* gate, const Color& colour);
    static void SetDetector(GameObject* gate, bool on);
};

/// The trigger of one gate ("Detector" child): the player's body passing through it
/// advances the track.
class WaypointDetector : public Component {
public:
    Ref<TrackManager> trackManager;
    Ref<BoxCollider> thisCollider;
    Ref<AudioSource> passSound;

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;

    /// The player's own body: the collider's object or one it hangs from is tagged
    /// "Player", or is the vehicle the player drives.
    bool IsPlayersBody(const Collider& other);
};

/// Clears the checkpoint markers and coins its body touches, with a burst of the
/// gameplay controller's coin particles. Pays nothing.
class Collect_ChecPoints_Coins : public Component {
public:
    static inline Ref<Collect_ChecPoints_Coins> ins;
    Ref<GameObject> Pos;

    void Awake() override { ins = this; }
    void OnTriggerEnter(Collider& other) override;
    void Check_Point_Particles_False();
    void Coin_Particles_False();
};

/// The track line: a quadratic curve through each gate's anchors "p0", "pm0", "p1".
class WaypointRenderer : public Component {
public:
    int amountOfFullPaths = 1;
    int pointsInAPath = 5;
    std::vector<Ref<GameObject>> startingPoints;
    std::vector<Ref<GameObject>> middlePoints;
    std::vector<Ref<GameObject>> endingPoints;
    Ref<LineRenderer> lineRenderer;
    std::vector<Vector3> positions;

    /// Collects the anchors of every gate under this object and draws the curve.
    void Draw();
    void DrawCurve();
};

/// Keeps the gates' light range and sound level in step with the track's settings and
/// redraws the track line, every frame.
class WaypointeRendererBuilder : public Component {
public:
    Ref<WaypointRenderer> waypointRenderer;
    Ref<TrackManager> trackManager;

    void Update() override;
};

}  // namespace qv
