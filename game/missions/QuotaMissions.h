#pragma once
#include "game/combat/KillCounters.h"
#include "game/services/IAdvertManager.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

/// A story mission won by beating five street fighters after the start: 500 coins,
/// no time limit of its own. Start resets the counter, raises the shared mission
/// countdown, hides the mission markers, shows the mission area and puts the chosen
/// hero on its start point (child 0 of `Mission`). Every frame the manager looks at
/// its counter; the fifth death pays once per start and shows the reward panel.
/// The counter is advanced by the fighters' deaths, never by the mission.
class QuotaMissionManager : public Component {
public:
    /// reward panel with the next button
    Ref<GameObject> Reward_Panel;
    /// the mission's demo; hidden on start and on skip
    Ref<GameObject> Demo_Scene;
    /// the mission area; child 0 is the hero's start point
    Ref<GameObject> Mission;
    /// hint image; hidden when the reward is paid
    Ref<GameObject> Hand_Image;
    /// destination marker; shown on start
    Ref<GameObject> Target_Destination;

    /// deaths after the start that end the mission
    static constexpr int kQuota = 5;

    void Update() override;

    virtual void Start_Mission();
    void Skip_Mission();
    virtual void Reward_Next_Button();
    void Reward();
    void particle_False();
    void Button_True();

protected:
    QuotaMissionManager() = default;

    /// The mission's own names for its briefing image, running flag, counter and enemy group.
    virtual Ref<GameObject>& BriefingImage() = 0;
    virtual bool& Running() = 0;
    virtual int& Counter() = 0;
    virtual Ref<GameObject>& EnemyGroup() = 0;
    /// Runs right after the flying hero has been brought down.
    virtual void AfterLanding() {}
    /// The stored side-mission flag that sends the next button back to the main menu.
    virtual std::string_view SideMissionFlag() const = 0;

    /// Hides the panel and returns to free roam.
    void BackToCity();
};

class Bank_manager : public QuotaMissionManager {
public:
    Ref<GameObject> Bomb_Blast_Image;
    bool kill_Start_Bank_Mission = false;
    Ref<GameObject> Enem_Manager;

    static inline int& kill_Count_Bank_Mission = KillCounters::bank;
    static inline Ref<Bank_manager> ins;

    void Awake() override { ins = this; }
    void OnDisable() override;

protected:
    Ref<GameObject>& BriefingImage() override { return Bomb_Blast_Image; }
    bool& Running() override { return kill_Start_Bank_Mission; }
    int& Counter() override { return kill_Count_Bank_Mission; }
    Ref<GameObject>& EnemyGroup() override { return Enem_Manager; }
    std::string_view SideMissionFlag() const override;
};

class Club_manager : public QuotaMissionManager {
public:
    Ref<GameObject> Club_Image;
    bool kill_Start_Club_Mission = false;
    Ref<GameObject> Enem_Manager;

    static inline int& kill_Count_Club_Mission = KillCounters::club;
    static inline Ref<Club_manager> ins;

    void Awake() override { ins = this; }

protected:
    Ref<GameObject>& BriefingImage() override { return Club_Image; }
    bool& Running() override { return kill_Start_Club_Mission; }
    int& Counter() override { return kill_Count_Club_Mission; }
    Ref<GameObject>& EnemyGroup() override { return Enem_Manager; }
    std::string_view SideMissionFlag() const override;
};

/// The first story mission a new player meets. Starting it marks "First_Play_M1";
/// its next button shows an interstitial first and then opens every mission marker.
class Bomb_Blast_manager : public QuotaMissionManager {
public:
    Ref<GameObject> Bomb_Blast_Image;
    bool kill_Start_Bomb_Mission = false;
    Ref<GameObject> Enemy_Manager;
    /// The advert manager, found when the component wakes; empty means no advert.
    Ref<IAdvertManager> mediation;

    static inline int& kill_Count_Bomb_Mission = KillCounters::bombBlast;
    static inline Ref<Bomb_Blast_manager> ins;

    void Awake() override;
    void Reward_Next_Button() override;

protected:
    Ref<GameObject>& BriefingImage() override { return Bomb_Blast_Image; }
    bool& Running() override { return kill_Start_Bomb_Mission; }
    int& Counter() override { return kill_Count_Bomb_Mission; }
    Ref<GameObject>& EnemyGroup() override { return Enemy_Manager; }
    void AfterLanding() override;
    std::string_view SideMissionFlag() const override;
};

}  // namespace qv
