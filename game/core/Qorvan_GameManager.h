#pragma once
#include <memory>
#include <vector>

#include "game/services/IAdvertManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ui/Text.h"

namespace qv {

/// The hub of the gameplay scene. On start it opens either the wrestling intro
/// (first play: black cover, then the hero at the first spawn point with only the
/// punch buttons, then the combo prompt at 1/100 speed) or the open city (mini-map,
/// city sky, vehicles, mission triggers gated by the first-play flags). During play
/// it switches the player between the ground hero, the flying hero and the
/// helicopter, ends the level in success, failure or time up, serves the pause and
/// result buttons and keeps the coin counter up to date. Every other gameplay
/// component reaches it through `ins`. Disabling it cancels its delayed calls and
/// routines, so nothing it scheduled runs into the next scene.
class Qorvan_GameManager : public Component {
public:
    /// Seconds between a success or failure and the freeze behind its panel.
    static constexpr float kFreezeDelay = 4.0f;
    /// Seconds from a mode switch to the flight toggle of the flying hero.
    static constexpr float kFlyToggleDelay = 1.0f;
    /// Seconds from the start to the intro, and from the intro to its prompt.
    static constexpr float kIntroStepDelay = 1.0f;
    /// Game speed while the intro prompt points at the combo button.
    static constexpr float kTutorialTimeScale = 0.01f;
    /// The control (Esc, a pad's Start) that opens the pause panel and closes it again,
    /// also while the pause button is hidden (flying).
    static constexpr const char* kPauseControl = "Pause";

    Ref<GameObject> successpanel;
    Ref<GameObject> failpanel;
    Ref<GameObject> pausedpanel;
    Ref<GameObject> timeuppanel;
    /// "Quit the game?" over the pause panel, with Quit and Back.
    Ref<GameObject> quitConfirmPanel;
    /// Click of the pause and result buttons, played through this object's sound source.
    std::shared_ptr<AudioClip> buttonSound;
    /// The flying hero; one child model per hero, indexed by "Hero".
    Ref<GameObject> Fly_Hero;
    /// Camera rig of the flying hero.
    Ref<GameObject> FlyCam;
    /// Touch controls of flying mode.
    Ref<GameObject> FlyCanvas;
    /// The ground hero in use; level set-up puts the chosen hero here.
    Ref<GameObject> Ground_Hero;
    /// Follow camera of the ground hero.
    Ref<GameObject> Ground_Cam;
    Ref<GameObject> Heli_Cam;
    /// Touch controls of ground mode.
    Ref<GameObject> Game_Controller;
    /// The mission briefing may play its voice line.
    bool soundchk = true;
    /// Parent of the mission start triggers, addressed by child index.
    Ref<GameObject> Mission_triggers;
    Ref<GameObject> Coin_Particles;
    Ref<GameObject> Win_Particles;
    /// The city environment.
    Ref<GameObject> Enviornment;
    /// Coin counter of the gameplay screen.
    Ref<Text> Coin_Text;
    /// Last "Cash" value shown.
    int totalcash = 0;
    /// Mission direction arrow.
    Ref<GameObject> Target_Arrow;
    /// Pause button of ground mode.
    Ref<GameObject> Pause_Button;
    Ref<GameObject> Coin_Bar;
    /// Element 0: where the hero stands when the intro begins.
    std::vector<Ref<GameObject>> Spawn_Points;
    /// Helicopter pilot models, indexed by "Hero".
    std::vector<Ref<GameObject>> playerPrefab;
    /// The intro's prompt pointing at the combo button.
    Ref<GameObject> Wrestling_Tutorial;
    /// The wrestling intro level.
    Ref<GameObject> Wrestling_Level;
    /// Speed effect shown by the hero controller.
    Ref<GameObject> Warp;
    Ref<GameObject> qvMiniMap;
    /// Parked and traffic vehicles of the city.
    std::vector<Ref<GameObject>> Enviornment_Vehicles;
    /// Element 0: city sky; element 1: intro sky.
    std::vector<std::shared_ptr<Material>> Sky_Box;
    /// Black cover shown while the intro is prepared.
    Ref<GameObject> blankImage;
    /// The advert manager, found when the controller starts; empty means no adverts.
    Ref<IAdvertManager> mediation;

    /// The live controller; empty outside the gameplay scene.
    static inline Ref<Qorvan_GameManager> ins;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    /// Ground to flying mode: the flying hero takes the ground hero's place.
    void Fly_Button();
    /// Flying to ground mode: the ground hero takes the flying hero's place.
    void No_Fly();
    /// Brings the flying hero's flight in line with the mode (on while shown); scheduled by every mode switch.
    void Fly_Toggle_Delay();
    void Enter_Heli();
    void Exit_Heli();
    /// Level won: may unlock the next level, pays 1000 coins, shows the success panel.
    void Success();
    /// Level lost: shows the failure panel.
    void Failed();
    /// Stops time and shows the time-up panel.
    void Timeup();
    /// Freezes the scene behind a result panel.
    void delays();
    void Paused();
    void Resume();
    /// The pause control: pauses; on the pause panel resumes; on the quit question goes
    /// back to the pause panel. Nothing while a result panel shows.
    void Pause_Toggle();
    /// Pause-panel button: asks whether to quit the game.
    void Quit();
    /// Leaves the program (progress is already saved; the store closes on the way out).
    void Quit_Confirm();
    /// Back from the quit question to the pause panel.
    void Quit_Cancel();
    /// Result button: back to the main menu.
    void Next();
    /// Result button: the next level (the last level is replayed).
    void Next1();
    void Restart();
    /// Back to the main menu with an asynchronous load that works at time scale 0.
    void Home();
    void Vehicles();
    void Vehicles_off();
    /// Mission trigger 0 alone, on the city path only.
    void First_Play_M1();
    /// Mission trigger 10 alone.
    void First_Play_M2();
    /// Mission trigger 20 alone, on the city path only.
    void First_Play_M3();
    void All_Triggers_Active();
    /// Begins the intro: the chosen hero at the first spawn point with the punch buttons.
    void First_Play_Wrestling();
    /// Shows the intro's combo prompt and slows the game down.
    void Wrestling_Tutorial_True();
    /// The first combo press of the intro: normal speed, prompt hidden.
    void Wrestling_Tutorial_False();
    /// Loads the main menu, holding activation back until the load is ready.
    Routine LoadYourAsyncScene1();

private:
    void PlayClick();
    void SetVehiclesActive(bool active);
    void DeactivateAllTriggers();
    /// Activates trigger `index` alone after hiding all; logs when the scene has no such trigger.
    void OnlyTrigger(int index);
    void ApplySky(std::size_t index);

    Ref<AudioSource> m_audio;
    /// Text last written to Coin_Text, so the label is only touched when the balance moves.
    int m_shownCash = 0;
    bool m_cashShown = false;
};

}  // namespace qv
