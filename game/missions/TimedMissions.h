#pragma once
#include <vector>

#include "game/combat/KillCounters.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace qv {

class TimeController;

/// A story mission scored against the clock: start sets the countdown on the
/// TimeController beside the manager and raises the shared countdown flag; every
/// frame the live label follows the counter, and the first frame that finds the
/// time at 0 or below pays 50 coins a counted death (0 when nothing died), shows
/// the reward panel and stops the countdown. Disabling the manager cancels its
/// delayed calls and routines.
class TimedMissionManager : public Component {
public:
    /// object of the countdown display
    Ref<GameObject> Timer;
    /// reward panel with the next button
    Ref<GameObject> Reward_Panel;
    /// true while the mission runs
    bool kill_Start = false;
    /// coins paid by the last reward, counter x 50
    int Reward_Count = 0;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    virtual void Reward() = 0;
    void particle_False();
    void Button_True();

    /// The countdown beside the manager; null when the object has none.
    TimeController* Countdown();

protected:
    TimedMissionManager() = default;

    /// The counter this mission reads and the label showing it live.
    virtual int Count() const = 0;
    virtual Text* LiveLabel() const = 0;

    /// Gives the countdown `seconds`, enables it and raises the shared flag.
    void RunCountdown(float seconds);
    /// Pays for the count, fills the reward labels and shows the win particles.
    void PayOut(Text* total, Text* coins);

private:
    Ref<TimeController> m_timer;
};

/// Beat as many street fighters as possible in 40 s.
class FightEnemy_Manager : public TimedMissionManager {
public:
    /// the briefing image
    Ref<GameObject> Fight_Enemy_Manager;
    Ref<GameObject> Kill_Text;
    Ref<Text> Kill_counter_Text;
    Ref<Text> TotalKills;
    Ref<Text> Kill_Reward_Text;
    /// the group root, moved to the hero on start and hidden on next
    Ref<GameObject> Enemy_manager;
    Ref<GameObject> Hand_Image;
    /// holds the EnemyManager the hero fights
    Ref<GameObject> Mission_Enemies;
    /// the fighters, shown on start and hidden at the reward
    std::vector<Ref<GameObject>> Enemies;

    static constexpr float kSeconds = 40.0f;
    static inline int& kill_Count = KillCounters::fightEnemy;

    void Start_Mission();
    void Reward() override;
    void Reward_Next_Button();
    void Skip_Mission();

protected:
    int Count() const override { return kill_Count; }
    Text* LiveLabel() const override { return Kill_counter_Text.Get(); }
};

/// Cause as many deaths as possible in 60 s, with the hero's gun out.
class Kill_Civilians_Manager : public TimedMissionManager {
public:
    Ref<GameObject> Kill_Civilians_Image;
    Ref<GameObject> Kill_Text;
    Ref<Text> Kill_counter_Text;
    Ref<Text> TotalKills;
    Ref<Text> Kill_Reward_Text;

    static constexpr float kSeconds = 60.0f;
    /// Every death of any damageable body.
    static inline int& kill_Count = KillCounters::civilians;

    void Start_Mission();
    void Reward() override;
    void Reward_Next_Button();
    void Skip_Mission();

protected:
    int Count() const override { return kill_Count; }
    Text* LiveLabel() const override { return Kill_counter_Text.Get(); }
};

/// A 120 s drive in a summoned car; every death of any body on the way scores.
class CheckPoint_Manager : public TimedMissionManager {
public:
    Ref<GameObject> Check_Point_Image;
    Ref<GameObject> CheckPoint_Text;
    /// holds the checkpoint markers; hidden at the reward
    Ref<GameObject> Check_points;
    Ref<Text> Check_Point_Counter;
    Ref<Text> TotalCheckPoints;
    Ref<Text> CheckPoint_Reward_Text;
    /// the leave-vehicle button; may be empty
    Ref<GameObject> Get_OUT_Button;

    static constexpr float kSeconds = 120.0f;

    void Start_Mission();
    void Reward() override;
    void Reward_Next_Button();
    void Skip_Mission();

protected:
    int Count() const override { return Kill_Civilians_Manager::kill_Count; }
    Text* LiveLabel() const override { return Check_Point_Counter.Get(); }
};

}  // namespace qv
