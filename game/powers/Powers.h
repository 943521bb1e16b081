#pragma once
#include "game/hero/HeroBuilder.h"

namespace qv {

class Abilities_on_Video;
class IKHandler;
class WeaponController;
class kickhit;

/// What Powers::Equip put on a hero.
struct PowerParts {
    WeaponController* controller = nullptr;
    IKHandler* hands = nullptr;
    kickhit* kick = nullptr;
    /// The point the held guns and the laser hang from (`weapons.Weapon_Positon`).
    GameObject* holder = nullptr;
    GameObject* portal = nullptr;
    GameObject* rocks = nullptr;
    GameObject* hole = nullptr;
};

/// Gives a ground hero its powers, for the gameplay scene, the tests and the
/// benchmarks alike.
class Powers {
public:
    /// Touch control of the black-hole button (slot 8).
    static constexpr const char* kBlackHoleControl = "BlackHole";

    /// Adds the power controller, the hand IK, the kick contact, the car list and the
    /// laser and guns (hung in front of the hero, laser first) to a hero built by
    /// HeroBuilder::Equip, with its rock-smash portal and black hole in the world.
    /// `followRig` is the ground follow camera, whose "Pivot/Camera" aims.
    static PowerParts Equip(GameObject* hero, const HeroParts& parts, GameObject* followRig);

    /// The ability counters under `canvas`, on the charge labels of `controls`, with a
    /// video button over each of the laser, kick, rock and roll buttons; binds the
    /// black-hole button to the live power controller. Build it after the heroes.
    static Abilities_on_Video* BuildHud(GameObject* canvas, const HeroControls& controls);

    /// Slots of the power buttons the video buttons cover, in the order laser, super
    /// kick, rock smash, roll.
    static constexpr int kVideoSlots[4] = {0, 2, 7, 12};
};

}  // namespace qv
