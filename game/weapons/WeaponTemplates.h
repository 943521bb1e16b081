#pragma once
#include "platform/core/Prefab.h"

namespace qv {

class GameObject;

/// Ready-made weapons a scene can equip, built from primitives: guns are launchers
/// whose forward (+z) is the line of fire, with their outlet at the barrel's end.
/// Effects carry an ObjectPool, so a scene with a WeaponSystem reuses them.
class WeaponTemplates {
public:
    /// A handgun: single ray shots, 12 rounds.
    static Prefab Pistol();
    /// An automatic rifle: fast ray shots with some spread, 30 rounds.
    static Prefab Rifle();
    /// A shoulder launcher: physics rockets that burst in a blast, 4 rounds.
    static Prefab RocketLauncher();
    /// A street fighter's gun: slow ray shots that lock on to the nearest target
    /// in front (the tags come from the fighter's WeaponController1).
    static Prefab ShooterGun();

    /// The hero's laser: a steady stream of short ray shots drawn as a flickering beam.
    static Prefab Laser();

    /// A physics rocket pushed by its launcher; it bursts into RocketBlast on contact.
    static Prefab Rocket();
    /// A rocket that flies itself and seeks the nearest target of its tags.
    static Prefab HomingRocket();
    static Prefab RocketBlast();
    static Prefab MuzzleFlash();
    static Prefab ImpactSpark();
    static Prefab Shell();
    static Prefab Tracer();
    /// The laser's beam: a line flipping through a few frames, fed the camera position.
    static Prefab LaserBeam();

    /// Arms a fighter: a ShooterGun in its right hand and a WeaponController1 aimed
    /// at the hero ("Player"). Returns the gun.
    static GameObject* EquipShooter(GameObject* fighter);
};

}  // namespace qv
