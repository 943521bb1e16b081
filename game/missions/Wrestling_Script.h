#pragma once
#include <vector>

#include "game/combat/KillCounters.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// Runs the wrestling intro a new player meets, from the ring to the city.
///
/// Stages, in order: the arena fight (the hero's combat gets the arena group 2 s
/// after start); a cut-scene 1 s after the second wrestler falls (door camera, the
/// door opens 1 s later, controls come back 4 s after that); the route to the
/// island; the beach fight, released by the island trigger; the move to the city
/// 3 s after the fourth beach enemy falls (black screen at once); and the end, when
/// the hero reaches the intro's parking area: the intro is marked done and the
/// gameplay scene reloads on the city path.
///
/// The two counters are the kill counters the health component advances, so every
/// "Enemyfighter" and "Enemy" death during the intro counts.
class Wrestling_Script : public Component {
public:
    /// seconds from start until the hero's combat targets the arena group
    static constexpr float kPlayDelay = 2.0f;
    /// seconds from the second arena death to the cut-scene
    static constexpr float kCutSceneDelay = 1.0f;
    /// seconds from the cut-scene camera to the door opening
    static constexpr float kDoorDelay = 1.0f;
    /// seconds from the door opening to the controls coming back
    static constexpr float kCanvasDelay = 4.0f;
    /// seconds of black screen before the hero stands in the city
    static constexpr float kCitySpawnDelay = 3.0f;
    /// arena deaths that win the arena
    static constexpr int kWrestlers = 2;
    /// beach deaths that win the island
    static constexpr int kIslandEnemies = 4;
    /// action-button slot hidden once the hero is in the city
    static constexpr int kHiddenSlot = 11;

    /// The arena's enemy group (carries an EnemyManager).
    Ref<GameObject> Mission_Enemies;
    /// The beach gang's enemy group (carries an EnemyManager).
    Ref<GameObject> Enemy_Manager_Beach;
    /// The arena fighters, shown at start.
    std::vector<Ref<GameObject>> Enemies;
    /// The arena door; enabling its animation opens it.
    Ref<GameObject> Door;
    /// Direction arrow shown after the arena fight.
    Ref<GameObject> Arrow;
    Ref<GameObject> Cut_Scene_Cam;
    Ref<GameObject> Player_Cam;
    /// The in-game control canvas, taken from the gameplay hub at start.
    Ref<GameObject> Canvas;

    /// "Enemyfighter" deaths since the intro started.
    static inline int& Wrestler_Count = KillCounters::wrestlers;
    /// "Enemy" deaths since the intro started.
    static inline int& Island_Count = KillCounters::island;
    /// The running intro.
    static inline Ref<Wrestling_Script> instance;

    /// The arena has been won.
    bool Killed = false;
    /// The island has been won (or the intro finished).
    bool I_killed = false;

    /// Checkpoints of the drive to the island.
    Ref<GameObject> Check_Points;
    /// Colliders removed while the hero sits in the car.
    Ref<GameObject> Colliders;
    /// Buttons hidden while entering and leaving the car.
    std::vector<Ref<GameObject>> Buttons;
    /// Entries 0 and 1 are removed when the hero leaves the car.
    std::vector<Ref<GameObject>> Door_Colliders;
    /// Where the hero is put in the city.
    Ref<GameObject> City_Spawn_Point;
    /// A car shown in the city.
    Ref<GameObject> Car_2;
    /// The beach gang's bat.
    Ref<GameObject> Baseball_Bat;
    Ref<GameObject> Park_Trigger;
    Ref<GameObject> Arrow_Target;
    /// Marker effects: the route's and the city's.
    Ref<GameObject> Particles;
    Ref<GameObject> Particles2;
    /// Full-screen black panel for the move to the city.
    Ref<GameObject> Black_Screen;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Hands the arena group to the hero's combat.
    void Play();
    /// Starts the beach fight (the island trigger).
    void Beach_Enemies();
    /// Ends the intro: marks it done and reloads the gameplay scene (the parking area).
    void Set_Preferences();
    /// The intro's car entry and exit: switch the checkpoint route and the buttons.
    void Sit_in_Car();
    void Get_out_Car();

    void Cut_Scene_Camera();
    void Door_Anim();
    void Canvas_True();
    void City_Spawn();

private:
    /// Gives the hero's combat the EnemyManager of `group`.
    static void TargetGroup(const Ref<GameObject>& group);
};

}  // namespace qv
