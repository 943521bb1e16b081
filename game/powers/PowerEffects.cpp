/*
 * Assembles the hero's effects and cars as object trees made in code. The rock portal and the
 * black hole come back as single objects, hidden from the start, which the power controller moves
 * and shows again for each cast. The lightning and the cars come back as prefabs instead, so their
 * builder functions run to make copies. Each tree carries the component that drives it, and the
 * references that component needs are filled in here while the tree is put together.
 */
#include "game/powers/PowerEffects.h"

#include <cmath>
#include <string>

#include "game/assets/PropBuilder.h"
#include "game/combat/Damage1.h"
#include "game/core/Tags.h"
#include "game/powers/BlackHolePull.h"
#include "game/powers/LightningBolts.h"
#include "game/powers/RocksRise.h"
#include "game/vehicles/CarModel.h"
#include "game/vehicles/CarPaint.h"
#include "game/world/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"

namespace qv {
namespace {

constexpr float kTau = 6.2831853f;

// Sets up a looping emitter on `object`. A negative `speed` makes the particles run inwards: the
// black hole's sparks start up to 6 m out and cover 4.5 * 1.3 = 5.85 m, so they die close to the
// core. The angle matters only to the cone shape.
ParticleSystem* Emitter(GameObject* object, float rate, float speed, float lifetime, float size, Color color,
                        ParticleShapeType shape, float radius) {
    auto* particles = PropBuilder::Particles(object, speed, lifetime, size, color);
    particles->main().duration = 1.0f;
    particles->main().looping = true;
    particles->emission().rateOverTime = rate;
    particles->shape().shapeType = shape;
    particles->shape().radius = radius;
    particles->shape().angle = 10.0f;
    return particles;
}

Light* Glow(GameObject* object, Color color, float intensity, float range) {
    auto* light = object->AddComponent<Light>();
    light->SetType(LightType::Point);
    light->SetColor(color);
    light->SetIntensity(intensity);
    light->SetRange(range);
    return light;
}

}  // namespace

GameObject* PowerEffects::PortalRocks(const std::string& name, GameObject* owner) {
    const Color fire(1.0f, 0.45f, 0.1f);
    GameObject* portal = GameObject::Create(name);
    // Hidden before the strike is added, because showing the portal is what sets the strike off.
    // It must not go off while the portal is being built at the world's origin.
    portal->SetActive(false);
    auto* strike = portal->AddComponent<Damage1>();
    strike->Owner = owner;
    strike->Explosive = true;
    strike->ExplosionRadius = kRockRadius;
    strike->ExplosionForce = 900.0f;
    strike->damage = kRockDamage;

    PropBuilder::Part(portal->transform(), "Ring", PrimitiveType::Cylinder, {0.0f, 0.03f, 0.0f}, {5.0f, 0.03f, 5.0f},
                      PropBuilder::Glow(fire));
    PropBuilder::Part(portal->transform(), "Pit", PrimitiveType::Cylinder, {0.0f, 0.05f, 0.0f}, {4.2f, 0.03f, 4.2f},
                      PropBuilder::Lit(Color(0.08f, 0.03f, 0.02f), 0.2f));
    GameObject* embers = GameObject::Create("Embers", portal->transform());
    // A cone emits along its forward axis, so this quarter turn sends the embers up out of the
    // pit.
    embers->transform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
    Emitter(embers, 80.0f, 5.0f, 1.0f, 0.18f, fire, ParticleShapeType::Cone, 2.2f);
    Glow(GameObject::Create("Flash", portal->transform()), fire, 4.0f, 12.0f)
        ->transform()
        ->SetLocalPosition({0.0f, 1.0f, 0.0f});

    // The rocks sit round the portal's middle, which is 1 m back and down from where
    // the rock smash puts their holder.
    GameObject* rocks = GameObject::Create("Rocks", portal->transform());
    const auto stone = PropBuilder::Lit(Color(0.38f, 0.33f, 0.28f));
    const auto dark = PropBuilder::Lit(Color(0.25f, 0.22f, 0.2f));
    constexpr int kRocks = 7;
    for (int i = 0; i < kRocks; ++i) {
        // The rocks stand on a ring at equal angles, with radius, height and size varied by index.
        // Rock 1, for example, sits at 51.4 degrees with r = 2.0 and s = 0.85, which puts it at
        // (0.25, 0.9, 0.56) under the holder as a box of 0.85 x 0.68 x 0.94.
        const float a = kTau * static_cast<float>(i) / static_cast<float>(kRocks);
        const float r = 1.6f + 0.4f * static_cast<float>(i % 2);
        const float s = 0.7f + 0.15f * static_cast<float>(i % 3);
        GameObject* rock = PropBuilder::Part(
            rocks->transform(), "Rock", i % 2 ? PrimitiveType::Box : PrimitiveType::Sphere,
            {-1.0f + r * std::cos(a), 0.4f + 0.5f * static_cast<float>(i % 3), -1.0f + r * std::sin(a)},
            {s, s * 0.8f, s * 1.1f}, i % 3 ? stone : dark);
        rock->transform()->SetLocalEulerAngles({20.0f * static_cast<float>(i), 37.0f * static_cast<float>(i), 0.0f});
    }
    // Added once the seven rocks hang under the holder, since it works on the holder's children.
    rocks->AddComponent<RocksRise>();
    return portal;
}

GameObject* PowerEffects::BlackHole(const std::string& name, GameObject* owner) {
    const Color violet(0.55f, 0.2f, 1.0f);
    GameObject* hole = GameObject::Create(name);
    hole->SetActive(false);
    auto* pull = hole->AddComponent<BlackHolePull>();
    pull->Owner = owner;
    // Takes in every layer but the player's. This goes further than `Owner`, which spares only the
    // one hero that cast the hole.
    pull->layers = ~LayerMask::Of({kLayerPlayer}).value;

    GameObject* core = GameObject::Create("Core", hole->transform());
    // The core floats 2 m over the point where the hole is placed; the disk, the sparks and the
    // light hang from it and float along.
    core->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
    PropBuilder::Part(core->transform(), "Dark", PrimitiveType::Sphere, Vector3::Zero(), {1.8f, 1.8f, 1.8f},
                      PropBuilder::Lit(Color(0.01f, 0.0f, 0.02f), 0.9f));
    GameObject* disk = GameObject::Create("Disk", core->transform());
    disk->transform()->SetLocalEulerAngles({12.0f, 0.0f, 0.0f});
    PropBuilder::Part(disk->transform(), "Outer", PrimitiveType::Cylinder, Vector3::Zero(), {6.0f, 0.02f, 6.0f},
                      PropBuilder::Glow(Color(0.3f, 0.08f, 0.6f)));
    PropBuilder::Part(disk->transform(), "Inner", PrimitiveType::Cylinder, Vector3::Zero(), {3.4f, 0.04f, 3.4f},
                      PropBuilder::Glow(violet));
    // Bright lumps on the disk make its turning visible.
    for (int i = 0; i < 3; ++i) {
        // Gives 0, 120 and 240 degrees, so the clumps sit at (2.2, 0), (-1.1, 1.9) and (-1.1,
        // -1.9) in the disk's plane.
        const float a = kTau * static_cast<float>(i) / 3.0f;
        PropBuilder::Part(disk->transform(), "Clump", PrimitiveType::Sphere,
                          {2.2f * std::cos(a), 0.05f, 2.2f * std::sin(a)}, {0.5f, 0.15f, 0.3f},
                          PropBuilder::Glow(Color(0.9f, 0.7f, 1.0f)));
    }
    // The pull turns this object, so whatever should spin must be a child of the disk rather than
    // of the core.
    pull->disk = disk;
    // Sparks sucked in from all round: a sphere emitting inwards.
    Emitter(core, 120.0f, -4.5f, 1.3f, 0.12f, violet, ParticleShapeType::Sphere, 6.0f);
    Glow(core, violet, 3.0f, 14.0f);
    return hole;
}

// Each run of the builder makes a new tree that is not hidden. The three lines and the flash light
// are handed to `LightningBolts`, which draws the paths, so the lines are given no points here.
Prefab PowerEffects::Lightning() {
    return {"Lightning_Particles", [] {
                const Color bolt(0.75f, 0.85f, 1.0f);
                GameObject* root = GameObject::Create("Lightning_Particles");
                auto* bolts = root->AddComponent<LightningBolts>();
                for (int i = 0; i < 3; ++i) {
                    GameObject* child = GameObject::Create("Bolt", root->transform());
                    auto* line = child->AddComponent<LineRenderer>();
                    // Made on the first run and then shared by every bolt of every copy. A change
                    // to this material would therefore show on all lightning at once.
                    static const auto material = [bolt] {
                        auto m = Material::Create(ShaderKind::Line, "Lightning");
                        m->SetColor(bolt);
                        return m;
                    }();
                    line->SetSharedMaterial(material);
                    line->SetColors(Color(0.9f, 0.95f, 1.0f), bolt);
                    // The bolts start 0.35, 0.27 and 0.19 m wide, and all taper to 0.08 m.
                    line->SetWidth(0.35f - 0.08f * static_cast<float>(i), 0.08f);
                    line->SetCastShadows(false);
                    bolts->bolts.emplace_back(line);
                }
                GameObject* flash = GameObject::Create("Flash", root->transform());
                flash->transform()->SetLocalPosition({0.0f, 2.0f, 0.0f});
                bolts->light = Glow(flash, bolt, 6.0f, 30.0f);
                GameObject* sparks = GameObject::Create("Sparks", root->transform());
                // The controller places the lightning 1 m above the aimed point, so sparks at -0.8
                // start 0.2 m over the ground, and the scorch at -0.95 lies 0.05 m over it.
                sparks->transform()->SetLocalPosition({0.0f, -0.8f, 0.0f});
                Emitter(sparks, 90.0f, 7.0f, 0.5f, 0.1f, bolt, ParticleShapeType::Sphere, 0.5f);
                PropBuilder::Part(root->transform(), "Scorch", PrimitiveType::Cylinder, {0.0f, -0.95f, 0.0f},
                                  {3.0f, 0.02f, 3.0f}, PropBuilder::Glow(Color(0.5f, 0.65f, 1.0f)));
                return root;
            }};
}

// A prefab's place in the list equals its car's index in `CarModel`. The controller picks by the
// stored car number, so the order must stay the same.
std::vector<Prefab> PowerEffects::SummonedCars() {
    std::vector<Prefab> cars;
    for (int index = 0; index < CarModel::Count(); ++index) {
        const std::string name = "SummonedCar" + std::to_string(index);
        // The name and index are captured by value because the builder is run after this loop has
        // ended. The style is looked up anew on each run.
        cars.push_back({name, [name, index] {
                            const CarStyle& style = CarModel::Styles()[static_cast<std::size_t>(index)];
                            // Its own paint: the colours the player gave this car in the garage.
                            const CarParts parts =
                                CarModel::Build(name, Vector3::Zero(), 0.0f, style, style.body, true);
                            CarPaint::Apply(parts, index);
                            GameObject* car = parts.root;
                            // The car stays hidden while it waits in the lightning; the controller
                            // shows it once it has been set on the ground.
                            car->SetActive(false);
                            car->SetTag(std::string(Tags::kVehicle));
                            car->SetLayer(kLayerVehicle);
                            // Adds half a wheel, the body and the cabin. With a wheel of 0.7, a
                            // body of 0.6 and a cabin of 0.5 the box is 1.45 m high and its centre
                            // lies at 0.775.
                            const float height = style.wheel * 0.5f + style.bodySize.y + style.cabinSize.y;
                            auto* box = car->AddComponent<BoxCollider>();
                            box->SetSize({style.bodySize.x, height, style.bodySize.z});
                            // The extra 0.05 keeps the underside of the box 5 cm above the car's
                            // origin, so a car set exactly on the ground does not start inside it.
                            box->SetCenter({0.0f, 0.5f * height + 0.05f, 0.0f});
                            car->AddComponent<Rigidbody>()->SetMass(1200.0f);
                            return car;
                        }});
    }
    return cars;
}

}  // namespace qv
