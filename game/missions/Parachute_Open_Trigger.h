#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace qv {

class Animator;

/// The jump off the island's tower: the hero walking in is swapped for stand-ins for
/// a scripted 25 s: down on the parachute, the dive camera, the splash, the swim to
/// the beach, and the hero back on his feet on the island with a car beside him. The
/// trigger stays armed; walking in again starts it over.
class Parachute_Open_Trigger : public Component {
public:
    static constexpr float kDivingCamAt = 9.0f;
    static constexpr float kDivingAt = 13.0f;
    static constexpr float kSwimmingAt = 15.0f;
    static constexpr float kOnIslandAt = 25.0f;

    Ref<GameObject> Parachute_Spider;
    Ref<GameObject> Parachute_Cam;
    Ref<GameObject> Player;
    Ref<GameObject> Player_Cam;
    Ref<GameObject> Camera_Diving;
    Ref<GameObject> Water_Impact;
    Ref<GameObject> Swim_Spider_Parent;
    Ref<GameObject> Swim_Cam;
    Ref<GameObject> Island_Spawn_Point;
    Ref<GameObject> Car;
    Ref<Animator> Swim_Anim;

    void OnTriggerEnter(Collider& other) override;
    void Diving_Cam();
    void Diving();
    void Swiming();
    void Super_Hero_on_Island();

private:
    static void ShowGroundControls(bool on);
};

}  // namespace qv
