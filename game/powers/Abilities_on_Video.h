#pragma once
#include <string_view>

#include "game/hero/HeroPeers.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace qv {

/// The charges of the laser, the super kick, the rock smash and the roll. Each power
/// starts a level with its stored charges (2 when none are left), loses one a use and
/// shows its video button once it has none; a watched video refills it to 2. The
/// counts are stored after every change. The super kick and the rock smash count
/// while their button is held, at most once every 2 s. No power asks for a charge:
/// the video button over the power's button is what stands in the way.
class Abilities_on_Video : public IAbilityCounters {
public:
    /// charges a power starts with when it has none, and after a video
    static constexpr int kRefill = 2;
    /// seconds a counted kick or rock smash keeps further ones from counting
    static constexpr float kLockout = 2.0f;

    Ref<GameObject> VideoLaser;
    Ref<GameObject> VideoKick;
    Ref<GameObject> VideoROck;
    Ref<GameObject> VideoRoll;
    int Laser_counter = kRefill;
    int Kick_Counter = kRefill;
    int Rock_Counter = kRefill;
    int Roll_Counter = kRefill;
    Ref<Text> Counter_Txt;
    Ref<Text> Kick_Counter_Text;
    Ref<Text> Rock_Counter_Text;
    Ref<Text> Roll_Counter_Text;
    /// Set for 2 s after a counted super kick.
    bool Kick = false;
    /// Set for 2 s after a counted rock smash.
    bool Rock = false;

    /// The component that woke most recently.
    static inline Ref<Abilities_on_Video> _instance;

    void Awake() override;
    void Start() override;

    void LaserCounter();
    void KickCounter() override;
    void RockCounter();
    void RollCounter() override;

    void AddLaser();
    void AddKick();
    void AddRock();
    void AddRoll();

    void Kick_Off();
    void Rock_Off();

private:
    /// Spends one charge of `counter` and shows the result.
    static void Spend(int& counter, GameObject* video, Text* label, std::string_view key);
    static void Refill(int& counter, GameObject* video, Text* label, std::string_view key);
    static void Load(int& counter, Text* label, std::string_view key);
};

}  // namespace qv
