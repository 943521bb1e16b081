/*
 * Describes weapons and effects as templates: a name paired with a builder function that creates
 * the object when the template is instantiated. Asking for a template therefore builds nothing
 * yet, and a gun can hold its flash, tracer or rocket as further templates in its launcher's
 * fields. Effects put an ObjectPool on their root, which lets WeaponSystem reuse copies under the
 * template's name. The line materials and beam textures are created once and shared by the copies.
 * EquipShooter is the part that works on a live object: it hangs a gun on a fighter and adds the
 * controller that goes with it.
 */
#include "game/weapons/WeaponTemplates.h"

#include <memory>

#include "game/assets/PropBuilder.h"
#include "game/assets/Sounds.h"
#include "game/core/Tags.h"
#include "game/weapons/Explosion.h"
#include "game/weapons/LineRendererShader.h"
#include "game/weapons/MoverBullet.h"
#include "game/weapons/MoverMissile.h"
#include "game/weapons/ObjectPool.h"
#include "game/weapons/ProjectileHit.h"
#include "game/weapons/WeaponController1.h"
#include "game/weapons/WeaponLauncher.h"
#include "game/weapons/WeaponSounds.h"
#include "game/weapons/linecontroller.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/TrailRenderer.h"

namespace qv {
namespace {

const Color kGunMetal(0.18f, 0.18f, 0.2f);
const Color kGrip(0.1f, 0.08f, 0.06f);
const Color kBrass(0.8f, 0.62f, 0.2f);
const Color kOlive(0.3f, 0.34f, 0.2f);
const Color kFlash(1.0f, 0.8f, 0.35f);

/// A child point of `parent` at `local`, facing the parent's forward.
GameObject* Point(GameObject* parent, const char* name, Vector3 local) {
    GameObject* point = GameObject::Create(name, parent->transform());
    point->transform()->SetLocalPosition(local);
    return point;
}

/// The launcher's shared effects, outlet and sounds.
WeaponLauncher* MakeLauncher(GameObject* gun, Vector3 muzzle, bool shells) {
    // Fields not set here keep the WeaponLauncher defaults until the caller changes them. The
    // muzzle position is in the gun's own space, and with shells false both Shell and ShellOuter
    // stay empty.
    auto* launcher = gun->AddComponent<WeaponLauncher>();
    launcher->MissileOuter = {Point(gun, "Outlet", muzzle)};
    launcher->Muzzle = WeaponTemplates::MuzzleFlash();
    if (shells) {
        GameObject* port = Point(gun, "ShellPort", {0.06f, 0.06f, 0.0f});
        // Shells fly along the port's forward, so this turn sets their direction: 90 degrees of
        // yaw points it sideways from the line of fire and 30 degrees of pitch tilts it off the
        // horizontal.
        port->transform()->SetLocalEulerAngles({-30.0f, 90.0f, 0.0f});
        launcher->ShellOuter = port;
        launcher->Shell = WeaponTemplates::Shell();
    }
    return launcher;
}

// Switches a launcher from projectiles to instant rays. Missile can stay empty then, and the
// launcher's own Damage and Distance decide what a shot does.
void RayGun(WeaponLauncher* launcher) {
    launcher->RayShoot = true;
    launcher->RayEffect = WeaponTemplates::ImpactSpark();
    launcher->Tracer = WeaponTemplates::Tracer();
}

}  // namespace

// The template's name is the key WeaponSystem files its copies under, so it must differ from that
// of every other template; two sharing a name would be handed each other's copies.
Prefab WeaponTemplates::MuzzleFlash() {
    return {"MuzzleFlash", [] {
                GameObject* flash = GameObject::Create("MuzzleFlash");
                // The ObjectPool has to sit on the root. WeaponSystem looks for it on the first
                // copy and remembers the answer for this name; without it that copy is destroyed
                // and Spawn returns null for the name from then on.
                flash->AddComponent<ObjectPool>()->LifeTime = 0.06f;
                PropBuilder::Part(flash->transform(), "Glow", PrimitiveType::Sphere, Vector3::Zero(),
                                  {0.12f, 0.12f, 0.2f}, PropBuilder::Glow(kFlash));
                return flash;
            }};
}

Prefab WeaponTemplates::ImpactSpark() {
    return {"ImpactSpark", [] {
                GameObject* spark = GameObject::Create("ImpactSpark");
                spark->AddComponent<ObjectPool>()->LifeTime = 0.6f;
                PropBuilder::Burst(spark, 12, 4.0f, 0.3f, 0.05f, kFlash);
                return spark;
            }};
}

Prefab WeaponTemplates::Shell() {
    return {"Shell", [] {
                GameObject* shell = GameObject::Create("Shell");
                shell->AddComponent<ObjectPool>()->LifeTime = 2.0f;
                auto* body = shell->AddComponent<Rigidbody>();
                // With the launcher's default ShellOutForce of 0.02 newton-seconds, a mass of 0.01
                // leaves the port at 0.02 / 0.01 = 2 metres a second. Changing the mass changes
                // that speed.
                body->SetMass(0.01f);
                shell->AddComponent<BoxCollider>()->SetSize({0.01f, 0.01f, 0.025f});
                // The quarter turn about x lays the cylinder's y axis along z, so the visible case
                // lines up with the long 0.025 side of the box collider.
                PropBuilder::Part(shell->transform(), "Case", PrimitiveType::Cylinder, Vector3::Zero(),
                                  {0.01f, 0.0125f, 0.01f}, PropBuilder::Lit(kBrass, 0.7f))
                    ->transform()
                    ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                return shell;
            }};
}

Prefab WeaponTemplates::Tracer() {
    return {"Tracer", [] {
                GameObject* tracer = GameObject::Create("Tracer");
                tracer->AddComponent<ObjectPool>()->LifeTime = 0.05f;
                // No end points are set here because they differ with every shot; the launcher's
                // Tracer field expects a LineRenderer to draw from the outlet to where the ray
                // ended.
                auto* line = tracer->AddComponent<LineRenderer>();
                // Built on the first tracer and kept until the program ends. The copies share this
                // one material, so recolouring it through one tracer recolours them all.
                static const auto material = [] {
                    auto m = Material::Create(ShaderKind::Line, "Tracer");
                    m->SetColor(Color(1.0f, 0.9f, 0.6f, 0.8f));
                    return m;
                }();
                line->SetSharedMaterial(material);
                line->SetWidth(0.02f, 0.01f);
                line->SetCastShadows(false);
                return tracer;
            }};
}

Prefab WeaponTemplates::LaserBeam() {
    return {"LaserBeam", [] {
                GameObject* beam = GameObject::Create("LaserBeam");
                // Longer than the laser's FireRate of 0.05, so a beam is still showing when the
                // next shot brings another, and the stream looks unbroken. A LifeTime below the
                // FireRate would make it blink.
                beam->AddComponent<ObjectPool>()->LifeTime = 0.08f;
                auto* line = beam->AddComponent<LineRenderer>();
                static const auto material = [] {
                    auto m = Material::Create(ShaderKind::Line, "LaserBeam");
                    m->SetColor(Color(1.0f, 0.25f, 0.2f, 0.9f));
                    return m;
                }();
                line->SetSharedMaterial(material);
                line->SetWidth(0.12f, 0.08f);
                line->SetCastShadows(false);
                // Four frames of a glowing core, each a little brighter or dimmer.
                static const auto frames = [] {
                    std::vector<std::shared_ptr<Texture>> list;
                    for (int i = 0; i < 4; ++i) {
                        // Runs 0.7, 0.8, 0.9, 1.0 over the four frames. It scales the green of the
                        // first colour (0.14 up to 0.2) and the green and blue of the second, so
                        // the last frame's core is pure white.
                        const float glow = 0.7f + 0.1f * static_cast<float>(i);
                        list.push_back(Texture::Gradient(32, 8, Color(1.0f, 0.2f * glow, 0.1f, 0.4f),
                                                         Color(1.0f, glow, glow, 1.0f)));
                    }
                    return list;
                }();
                // Copies the list of pointers, not the textures, so beams share the four images.
                // At the default 30 frames a second a full pass takes at least 4 / 30 = 0.13
                // seconds, longer than one beam's LifeTime.
                beam->AddComponent<linecontroller>()->textures = frames;
                beam->AddComponent<LineRendererShader>();
                return beam;
            }};
}

Prefab WeaponTemplates::RocketBlast() {
    return {"RocketBlast", [] {
                GameObject* blast = GameObject::Create("RocketBlast");
                blast->AddComponent<ObjectPool>()->LifeTime = 2.5f;
                auto* explosion = blast->AddComponent<Explosion>();
                // Separate from the 40 that the rockets carry in their own ProjectileHit. Both
                // Rocket and HomingRocket use this blast, so a change here alters both.
                explosion->Damage = 60;
                explosion->Radius = 6.0f;
                explosion->Force = 1500.0f;
                auto* audio = blast->AddComponent<AudioSource>();
                audio->SetClip(Sounds::Explosion());
                audio->SetSpatialBlend(1.0f);
                audio->SetMinDistance(8.0f);
                PropBuilder::Burst(blast, 60, 9.0f, 0.8f, 0.6f, Color(1.0f, 0.55f, 0.15f));
                return blast;
            }};
}

Prefab WeaponTemplates::Rocket() {
    return {"Rocket", [] {
                GameObject* rocket = GameObject::Create("Rocket");
                // The launcher's push needs this body. With gravity off the rocket does not drop
                // on its way, and its mass of 1 makes the speed gained equal to force times step
                // length.
                auto* body = rocket->AddComponent<Rigidbody>();
                body->SetUseGravity(false);
                body->SetMass(1.0f);
                auto* collider = rocket->AddComponent<CapsuleCollider>();
                collider->SetRadius(0.06f);
                collider->SetHeight(0.5f);
                // Direction 2 is the z axis, which lays the capsule along the line of flight like
                // the turned body below.
                collider->SetDirection(2);
                auto* hit = rocket->AddComponent<ProjectileHit>();
                hit->Damage = 40;
                // Hands over the template; no blast exists until the effect is spawned.
                hit->Effect = RocketBlast();
                hit->LifeTime = 6.0f;
                rocket->AddComponent<MoverBullet>()->RigidbodyProjectile = true;
                PropBuilder::Part(rocket->transform(), "Body", PrimitiveType::Cylinder, Vector3::Zero(),
                                  {0.12f, 0.22f, 0.12f}, PropBuilder::Lit(kOlive))
                    ->transform()
                    ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                // Half the capsule's height of 0.5 behind the centre, which puts the smoke at the
                // tail. The trail widens from 0.15 to 0.4 while its alpha falls from 0.7 to 0.
                GameObject* smoke = Point(rocket, "Smoke", {0.0f, 0.0f, -0.25f});
                auto* trail = smoke->AddComponent<TrailRenderer>();
                trail->SetTime(0.6f);
                trail->SetStartWidth(0.15f);
                trail->SetEndWidth(0.4f);
                trail->SetStartColor(Color(0.85f, 0.85f, 0.85f, 0.7f));
                trail->SetEndColor(Color(0.6f, 0.6f, 0.6f, 0.0f));
                return rocket;
            }};
}

// Built without a Rigidbody, so there is nothing for the launcher's ForceShoot to push;
// MoverMissile does the flying. It shares RocketBlast with the plain rocket but has its own
// ProjectileHit values.
Prefab WeaponTemplates::HomingRocket() {
    return {"HomingRocket", [] {
                GameObject* rocket = GameObject::Create("HomingRocket");
                auto* hit = rocket->AddComponent<ProjectileHit>();
                hit->Damage = 40;
                hit->Effect = RocketBlast();
                hit->LifeTime = 8.0f;
                rocket->AddComponent<MoverMissile>();
                PropBuilder::Part(rocket->transform(), "Body", PrimitiveType::Cylinder, Vector3::Zero(),
                                  {0.12f, 0.22f, 0.12f}, PropBuilder::Lit(Color(0.6f, 0.1f, 0.1f)))
                    ->transform()
                    ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                auto* trail = Point(rocket, "Smoke", {0.0f, 0.0f, -0.25f})->AddComponent<TrailRenderer>();
                trail->SetTime(0.8f);
                trail->SetStartWidth(0.12f);
                trail->SetEndWidth(0.35f);
                return rocket;
            }};
}

Prefab WeaponTemplates::Pistol() {
    return {"Pistol", [] {
                GameObject* gun = GameObject::Create("Pistol");
                PropBuilder::Part(gun->transform(), "Slide", PrimitiveType::Box, {0.0f, 0.05f, 0.05f},
                                  {0.035f, 0.04f, 0.2f}, PropBuilder::Lit(kGunMetal, 0.5f));
                PropBuilder::Part(gun->transform(), "Grip", PrimitiveType::Box, {0.0f, -0.03f, -0.02f},
                                  {0.03f, 0.11f, 0.045f}, PropBuilder::Lit(kGrip));
                // The slide is centred at z 0.05 and 0.2 long, so it ends at 0.15; the outlet sits
                // 0.01 beyond it at the same height, keeping the flash and the ray's start clear
                // of the model.
                auto* launcher = MakeLauncher(gun, {0.0f, 0.05f, 0.16f}, true);
                RayGun(launcher);
                launcher->FireRate = 0.35f;
                launcher->Damage = 25;
                launcher->Spread = 0.5f;
                launcher->Distance = 150.0f;
                // Sets both so that the gun starts full. With AmmoMax alone, the first magazine
                // would hold the default 10 rounds. Twelve shots 0.35 seconds apart take 11 x 0.35
                // = 3.85 seconds, and the last one starts the reload.
                launcher->Ammo = launcher->AmmoMax = 12;
                launcher->ReloadTime = 1.2f;
                launcher->ShakeForce = 0.03f;
                launcher->SoundGun = {WeaponSounds::PistolShot()};
                return gun;
            }};
}

Prefab WeaponTemplates::Rifle() {
    return {"Rifle", [] {
                GameObject* gun = GameObject::Create("Rifle");
                PropBuilder::Part(gun->transform(), "Body", PrimitiveType::Box, {0.0f, 0.0f, 0.1f},
                                  {0.05f, 0.08f, 0.45f}, PropBuilder::Lit(kGunMetal, 0.4f));
                PropBuilder::Part(gun->transform(), "Barrel", PrimitiveType::Cylinder, {0.0f, 0.02f, 0.45f},
                                  {0.025f, 0.15f, 0.025f}, PropBuilder::Lit(kGunMetal, 0.6f))
                    ->transform()
                    ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                PropBuilder::Part(gun->transform(), "Stock", PrimitiveType::Box, {0.0f, -0.02f, -0.22f},
                                  {0.045f, 0.1f, 0.2f}, PropBuilder::Lit(kGrip));
                PropBuilder::Part(gun->transform(), "Magazine", PrimitiveType::Box, {0.0f, -0.09f, 0.12f},
                                  {0.03f, 0.12f, 0.05f}, PropBuilder::Lit(kGunMetal));
                // The outlet shares the barrel's height of 0.02, so shots leave along the barrel
                // and not along the middle of the body.
                auto* launcher = MakeLauncher(gun, {0.0f, 0.02f, 0.62f}, true);
                RayGun(launcher);
                // Ten shots a second at 15 damage is nominally 150 a second, against about 71 for
                // the pistol (25 / 0.35). The wider Spread and longer reload are the price.
                launcher->FireRate = 0.1f;
                launcher->Damage = 15;
                launcher->Spread = 1.5f;
                launcher->Distance = 250.0f;
                launcher->Ammo = launcher->AmmoMax = 30;
                launcher->ReloadTime = 2.0f;
                launcher->ShakeForce = 0.04f;
                launcher->SoundGun = {WeaponSounds::RifleShot()};
                return gun;
            }};
}

Prefab WeaponTemplates::RocketLauncher() {
    return {"RocketLauncher", [] {
                GameObject* gun = GameObject::Create("RocketLauncher");
                PropBuilder::Part(gun->transform(), "Tube", PrimitiveType::Cylinder, {0.0f, 0.0f, 0.2f},
                                  {0.14f, 0.5f, 0.14f}, PropBuilder::Lit(kOlive))
                    ->transform()
                    ->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
                PropBuilder::Part(gun->transform(), "Grip", PrimitiveType::Box, {0.0f, -0.12f, 0.1f},
                                  {0.04f, 0.12f, 0.05f}, PropBuilder::Lit(kGrip));
                auto* launcher = MakeLauncher(gun, {0.0f, 0.0f, 0.75f}, false);
                // RayGun is not called here, so RayShoot stays false and the launcher sends out
                // this projectile. Damage is then set on the rocket and its blast, not on the
                // launcher.
                launcher->Missile = Rocket();
                // The push lasts one physics step. With a step of 0.02 seconds, for example, the
                // rocket's mass of 1 would gain 1500 x 0.02 = 30 metres a second; the default 8000
                // would give 160.
                launcher->ForceShoot = 1500.0f;
                launcher->FireRate = 1.2f;
                launcher->Spread = 0.3f;
                launcher->Ammo = launcher->AmmoMax = 4;
                launcher->ReloadTime = 3.0f;
                launcher->ShakeForce = 0.15f;
                launcher->SoundGun = {WeaponSounds::RocketLaunch()};
                return gun;
            }};
}

Prefab WeaponTemplates::Laser() {
    return {"Laser", [] {
                GameObject* laser = GameObject::Create("Laser");
                // Set up without MakeLauncher, which would add a muzzle flash. Muzzle, Shell and
                // SoundGun stay empty.
                auto* launcher = laser->AddComponent<WeaponLauncher>();
                launcher->MissileOuter = {Point(laser, "Outlet", {0.0f, 0.0f, 0.1f})};
                launcher->RayShoot = true;
                launcher->Tracer = LaserBeam();
                launcher->RayEffect = ImpactSpark();
                launcher->InfinityAmmo = true;
                // Up to 20 shots a second, so 4 damage each adds up to 80 a second. Shoot fires at
                // most once per call, so a caller that asks once a frame gets less below 20 frames
                // a second.
                launcher->FireRate = 0.05f;
                launcher->Damage = 4;
                // Replaces the default of 1 degree; any spread would make successive beams jitter
                // around the aim.
                launcher->Spread = 0.0f;
                launcher->Distance = 200.0f;
                launcher->ShakeForce = 0.01f;
                return laser;
            }};
}

Prefab WeaponTemplates::ShooterGun() {
    return {"ShooterGun", [] {
                GameObject* gun = GameObject::Create("ShooterGun");
                PropBuilder::Part(gun->transform(), "Body", PrimitiveType::Box, {0.0f, 0.0f, 0.08f},
                                  {0.04f, 0.06f, 0.3f}, PropBuilder::Lit(kGunMetal));
                PropBuilder::Part(gun->transform(), "Grip", PrimitiveType::Box, {0.0f, -0.06f, -0.02f},
                                  {0.03f, 0.1f, 0.04f}, PropBuilder::Lit(kGrip));
                auto* launcher = MakeLauncher(gun, {0.0f, 0.0f, 0.26f}, true);
                RayGun(launcher);
                launcher->FireRate = 1.0f;
                launcher->Damage = 50;
                // A turn of 3 degrees moves a bullet about 1 metre aside at 20 metres, so shots at
                // the edge of the lock range can miss a locked target.
                launcher->Spread = 3.0f;
                launcher->Distance = 40.0f;
                launcher->Ammo = launcher->AmmoMax = 6;
                launcher->ReloadTime = 2.5f;
                // TimeToLock keeps its default of 0, so a target is locked without delay. The cone
                // is 45 degrees to either side, 90 in all, and the lock range is half of what the
                // ray reaches.
                launcher->AimTarget = true;
                launcher->AimDirection = 45.0f;
                launcher->DistanceLock = 20.0f;
                launcher->ShakeForce = 0.02f;
                launcher->SoundGun = {WeaponSounds::ShooterShot()};
                return gun;
            }};
}

// Call it once per fighter, since it does not look for an earlier gun or controller. A null
// fighter gives null, and so does a gun that could not be made, though the controller is still
// added then.
GameObject* WeaponTemplates::EquipShooter(GameObject* fighter) {
    if (!fighter) return nullptr;
    Engine& engine = Engine::Get();
    // Holds back waking until EndBatch, so the gun is in place and the controller has its tags
    // before either wakes. Every path after this line must reach EndBatch.
    engine.BeginBatch();
    // Created beneath the fighter because the launcher, waking with no Owner, takes the nearest
    // body with health above it; that spares the fighter from its own shots.
    GameObject* gun = engine.Instantiate(ShooterGun(), fighter->transform());
    // An offset in the fighter's own space. The gun hangs on the fighter's transform and not on a
    // hand bone, so it follows the body but not the arm's animation.
    if (gun) gun->transform()->SetLocalPosition({0.3f, 1.3f, 0.35f});
    auto* controller = fighter->AddComponent<WeaponController1>();
    controller->TargetTag = {std::string(Tags::kPlayer)};
    engine.EndBatch();
    return gun;
}

}  // namespace qv
