#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Text;

/// One of the hidden gold coins about the city: the player's touch pays 100 coins
/// once, hides the coin and shows how many of the 30 have been found.
class Gold_Coins : public Component {
public:
    static constexpr int kTotal = 30;
    static constexpr int kReward = 100;
    /// Coins found since the program started (not stored; survives scene reloads).
    static inline int G_Coins = 0;

    int Coins_Collected = 0;
    Ref<GameObject> Gold_Price_Text;
    Ref<Text> Coin_Found;

    void Start() override { Coins_Collected = kTotal; }
    void OnTriggerEnter(Collider& other) override;
    /// Hides the reward pop-up; runs 2 s after a find though the coin is inactive by then.
    void Coin_Reward_False();
};

/// The supply drop's spawner: once the intro has been played, the drop appears at its
/// spawn point 30 s after the scene starts, stays 10 s, hides for 150 s, and so on.
class Air_Drop : public Component {
public:
    static constexpr float kFirstDelay = 30.0f;
    static constexpr float kShown = 10.0f;
    static constexpr float kHidden = 150.0f;

    Ref<GameObject> Air_Drop_Obj;
    Ref<GameObject> Spawn_Point;

    void Start() override;
    void AirDrop_Spwan();
    void Air_Drop_False();
};

/// On the drop: the player's touch opens the claim panel once per appearance.
class Air_Drop_Trigger : public Component {
public:
    static constexpr int kReward = 50;

    Ref<GameObject> Reward_Panel;

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;
    /// The claim button: closes the panel and pays.
    void AirDrop_Reward();
};

/// On the coin truck: coins it drives into vanish with their sound. Pays nothing.
class Big_Truck_Manager : public Component {
public:
    int currentcoins = 0;
    Ref<Text> coin;
    Ref<GameObject> Position;

    void OnTriggerEnter(Collider& other) override;
};

/// A parking spot: the first vehicle to roll in is stopped dead and the get-out button
/// offered; the spot then switches itself off (its first child is the marker).
class Parking_triiger : public Component {
public:
    Ref<GameObject> Car;
    Ref<GameObject> Get_Out_Button;

    void OnTriggerEnter(Collider& other) override;
};

/// The intro's parking area: a vehicle or the hero arriving ends the intro. It fires
/// once, so a car and its driver rolling in together load the city once.
class Park_Car : public Component {
public:
    void OnTriggerEnter(Collider& other) override;

private:
    bool m_fired = false;
};

}  // namespace qv
