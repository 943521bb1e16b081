/*
 * Assembles scenery out of primitive meshes: each prop is an unscaled root object with scaled
 * boxes, spheres and cylinders below it. Part makes the visible pieces, and their materials come
 * from Lit and Glow, which share one cache, so equal requests get the same material. Changing a
 * returned material therefore changes everything else that uses it. Particles and Burst instead
 * add an effect to an object the caller already has.
 */
#include "game/assets/PropBuilder.h"

#include <cmath>
#include <map>
#include <tuple>

#include "game/assets/RotorSpin.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace qv {
namespace {

using ColorKey = std::tuple<int, int, int, int, int>;

// Channels are cut to whole steps of 1/255 and gloss to steps of 0.01, so near-equal requests
// share an entry: 0.5 and 0.501 both give 127. The first request decides the exact colour. `kind`
// keeps Lit (0) and Glow (1) apart for the same colour.
ColorKey KeyOf(Color c, int kind, float gloss = 0.0f) {
    return {static_cast<int>(c.r * 255.0f), static_cast<int>(c.g * 255.0f), static_cast<int>(c.b * 255.0f), kind,
            static_cast<int>(gloss * 100.0f)};
}

// Materials live as long as the program, like imported assets would.
std::map<ColorKey, std::shared_ptr<Material>>& Materials() {
    static std::map<ColorKey, std::shared_ptr<Material>> materials;
    return materials;
}

}  // namespace

std::shared_ptr<Material> PropBuilder::Lit(Color color, float gloss) {
    // A new key inserts a null pointer, and filling it through the reference stores the material
    // in the map.
    auto& slot = Materials()[KeyOf(color, 0, gloss)];
    if (!slot) {
        slot = Material::Create(ShaderKind::Standard, "Lit");
        slot->SetColor(color);
        slot->SetFloat("_Glossiness", gloss);
    }
    return slot;
}

// Simulating in world space leaves particles already emitted where they are when the object moves
// on. The caller may go on adjusting the returned system, as Burst does.
ParticleSystem* PropBuilder::Particles(GameObject* object, float speed, float lifetime, float size, Color color) {
    auto* particles = object->AddComponent<ParticleSystem>();
    auto& main = particles->main();
    main.startLifetime = lifetime;
    main.startSpeed = speed;
    main.startSize = size;
    main.startColor = color;
    main.simulationSpace = ParticleSimulationSpace::World;
    main.playOnAwake = true;
    return particles;
}

ParticleSystem* PropBuilder::Burst(GameObject* object, int count, float speed, float lifetime, float size,
                                   Color color) {
    auto* particles = Particles(object, speed, lifetime, size, color);
    particles->main().duration = lifetime;
    particles->main().looping = false;
    // With no continuous rate, the single burst at time 0 is the only emission, and looping is off
    // so that it does not repeat.
    particles->emission().rateOverTime = 0.0f;
    particles->emission().bursts = {ParticleBurst{0.0f, count}};
    particles->shape().shapeType = ParticleShapeType::Sphere;
    particles->shape().radius = 0.1f;
    return particles;
}

// Splits the colour into a dim base and a stronger emission: a channel of 1.0 becomes 0.3 base and
// 0.8 emitted.
std::shared_ptr<Material> PropBuilder::Glow(Color color) {
    auto& slot = Materials()[KeyOf(color, 1)];
    if (!slot) {
        slot = Material::Create(ShaderKind::Standard, "Glow");
        slot->SetColor(Color(color.r * 0.3f, color.g * 0.3f, color.b * 0.3f));
        slot->SetColor("_EmissionColor", Color(color.r * 0.8f, color.g * 0.8f, color.b * 0.8f));
    }
    return slot;
}

// `size` is applied as local scale, so a part placed below another part would be stretched by it.
// Parent parts to an unscaled object, as the props here do. The mesh is shared and must not be
// edited for one part.
GameObject* PropBuilder::Part(Transform* parent, const std::string& name, PrimitiveType type, Vector3 localPosition,
                              Vector3 size, std::shared_ptr<Material> material) {
    GameObject* part = GameObject::Create(name, parent);
    part->transform()->SetLocalPosition(localPosition);
    part->transform()->SetLocalScale(size);
    auto* renderer = part->AddComponent<MeshRenderer>();
    renderer->SetMesh(Primitives::Shared(type));
    renderer->SetSharedMaterial(std::move(material));
    return part;
}

// `base` is the middle of the building's footprint, which is why the walls are raised by half
// their height. For a height of 10 the roof slab is centred at 10.3.
GameObject* PropBuilder::Building(const std::string& name, Vector3 base, Vector3 size, Color wall) {
    GameObject* building = GameObject::Create(name);
    building->transform()->SetPosition(base);
    Part(building->transform(), "Walls", PrimitiveType::Box, {0.0f, size.y * 0.5f, 0.0f}, size, Lit(wall));
    Part(building->transform(), "Roof", PrimitiveType::Box, {0.0f, size.y + 0.3f, 0.0f},
         {size.x * 0.96f, 0.6f, size.z * 0.96f}, Lit(Color(0.25f, 0.25f, 0.27f)));
    const auto dark = Lit(Color(0.12f, 0.16f, 0.24f), 0.8f);
    const auto lit = Glow(Color(1.0f, 0.85f, 0.55f));
    // One storey is 3.5 high and the topmost is left without windows: a height of 20 gives 5 - 1 =
    // 4 rows, at 2.5, 6, 9.5 and 13. Low buildings still get one row.
    const int floors = std::max(1, static_cast<int>(size.y / 3.5f) - 1);
    // Windows: one slab per floor and side would hide the pattern, so each pane is a thin box.
    for (int side = 0; side < 4; ++side) {
        // Sides 0 and 1 are the walls facing +z and -z, sides 2 and 3 those facing +x and -x.
        const bool alongX = side < 2;
        const float width = alongX ? size.x : size.z;
        const int columns = std::max(1, static_cast<int>(width / 3.0f) - 1);
        for (int floor = 0; floor < floors; ++floor) {
            for (int column = 0; column < columns; ++column) {
                // Centres each pane in its column, as a fraction of the wall from -0.5 to 0.5. A
                // wall 12 wide has 3 columns, and with 1 kept free at both ends the panes sit at
                // about -3.33, 0 and 3.33.
                const float u = (static_cast<float>(column) + 0.5f) / static_cast<float>(columns) - 0.5f;
                const float y = 2.5f + static_cast<float>(floor) * 3.5f;
                const float along = u * (width - 2.0f);
                const float sign = side % 2 == 0 ? 1.0f : -1.0f;
                // The pane is 0.1 thick and centred 0.05 outside the wall, so its back touches the
                // wall and its front stays visible.
                const Vector3 at = alongX ? Vector3(along, y, sign * (size.z * 0.5f + 0.05f))
                                          : Vector3(sign * (size.x * 0.5f + 0.05f), y, along);
                const Vector3 pane = alongX ? Vector3(1.6f, 1.8f, 0.1f) : Vector3(0.1f, 1.8f, 1.6f);
                // A fixed pattern rather than a random one, so the same building lights the same
                // windows each time. On side 0, the ground row lights columns 0, 5, 10 and the
                // next row columns 1, 6, 11.
                const bool on = ((floor * 7 + column * 3 + side) % 5) == 0;
                Part(building->transform(), "Window", PrimitiveType::Box, at, pane, on ? lit : dark);
            }
        }
    }
    return building;
}

GameObject* PropBuilder::Road(const std::string& name, Vector3 center, float length, float width, bool alongX) {
    GameObject* road = GameObject::Create(name);
    road->transform()->SetPosition(center);
    const Vector3 size = alongX ? Vector3(length, 0.1f, width) : Vector3(width, 0.1f, length);
    Part(road->transform(), "Asphalt", PrimitiveType::Box, {0.0f, 0.05f, 0.0f}, size, Lit(Color(0.16f, 0.16f, 0.18f)));
    const auto paint = Lit(Color(0.95f, 0.95f, 0.9f));
    // Dashes are 3 long with gaps of 3, starting 2 from the end. A length of 20 gives d = -8, -2
    // and 4, so dashes centred at -6.5, -0.5 and 5.5; a length of 4 or less gives none.
    for (float d = -length * 0.5f + 2.0f; d < length * 0.5f - 2.0f; d += 6.0f) {
        // At height 0.11 and 0.02 thick, the paint rests on the asphalt's top at 0.1 instead of
        // sharing its surface.
        const Vector3 at = alongX ? Vector3(d + 1.5f, 0.11f, 0.0f) : Vector3(0.0f, 0.11f, d + 1.5f);
        Part(road->transform(), "LaneMark", PrimitiveType::Box, at,
             alongX ? Vector3(3.0f, 0.02f, 0.25f) : Vector3(0.25f, 0.02f, 3.0f), paint);
    }
    const auto curb = Lit(Color(0.55f, 0.55f, 0.55f));
    for (float sign : {-1.0f, 1.0f}) {
        // The strip is 2 wide and centred 1 beyond the edge, so it meets the asphalt without
        // overlap. The whole road is thus `width` + 4 across.
        const Vector3 at = alongX ? Vector3(0.0f, 0.1f, sign * (width * 0.5f + 1.0f))
                                  : Vector3(sign * (width * 0.5f + 1.0f), 0.1f, 0.0f);
        Part(road->transform(), "Sidewalk", PrimitiveType::Box, at,
             alongX ? Vector3(length, 0.2f, 2.0f) : Vector3(2.0f, 0.2f, length), curb);
    }
    return road;
}

// The lamps sit on the local -z side of the head, so that is the side to turn towards traffic.
// Only red uses a glowing material; nothing here switches the lamps.
GameObject* PropBuilder::TrafficLight(const std::string& name, Vector3 base, float yawDegrees) {
    GameObject* light = GameObject::Create(name);
    light->transform()->SetPosition(base);
    light->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
    const auto metal = Lit(Color(0.2f, 0.22f, 0.2f), 0.4f);
    Part(light->transform(), "Pole", PrimitiveType::Cylinder, {0.0f, 2.0f, 0.0f}, {0.18f, 2.0f, 0.18f}, metal);
    Part(light->transform(), "Head", PrimitiveType::Box, {0.0f, 4.4f, 0.0f}, {0.5f, 1.4f, 0.45f}, metal);
    Part(light->transform(), "Red", PrimitiveType::Sphere, {0.0f, 4.85f, -0.25f}, {0.3f, 0.3f, 0.1f},
         Glow(Color(1.0f, 0.1f, 0.05f)));
    Part(light->transform(), "Amber", PrimitiveType::Sphere, {0.0f, 4.4f, -0.25f}, {0.3f, 0.3f, 0.1f},
         Lit(Color(0.3f, 0.22f, 0.05f)));
    Part(light->transform(), "Green", PrimitiveType::Sphere, {0.0f, 3.95f, -0.25f}, {0.3f, 0.3f, 0.1f},
         Lit(Color(0.05f, 0.25f, 0.08f)));
    return light;
}

// The nose points along local +z and the tail along -z. `position` is the root's origin, inside
// the cabin; the skids hang 1.4 below it.
GameObject* PropBuilder::Helicopter(const std::string& name, Vector3 position, float yawDegrees, Color body) {
    GameObject* heli = GameObject::Create(name);
    heli->transform()->SetPosition(position);
    heli->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
    Part(heli->transform(), "Cabin", PrimitiveType::Sphere, {0.0f, 0.0f, 0.5f}, {2.4f, 2.2f, 4.0f}, Lit(body, 0.6f));
    Part(heli->transform(), "Glass", PrimitiveType::Sphere, {0.0f, 0.2f, 1.9f}, {1.8f, 1.4f, 1.4f},
         Lit(Color(0.2f, 0.3f, 0.4f), 0.9f));
    Part(heli->transform(), "Tail", PrimitiveType::Box, {0.0f, 0.3f, -3.5f}, {0.4f, 0.4f, 5.0f}, Lit(body, 0.6f));
    Part(heli->transform(), "Fin", PrimitiveType::Box, {0.0f, 1.0f, -5.8f}, {0.15f, 1.4f, 0.8f}, Lit(body, 0.6f));
    const auto skid = Lit(Color(0.2f, 0.2f, 0.2f));
    for (float x : {-0.9f, 0.9f})
        Part(heli->transform(), "Skid", PrimitiveType::Box, {x, -1.4f, 0.5f}, {0.12f, 0.12f, 3.6f}, skid);
    // The rotor is an unscaled pivot carrying the spin, so hub and blades turn with it as
    // children. 900 degrees per second is 2.5 turns.
    GameObject* rotor = GameObject::Create("MainRotor", heli->transform());
    rotor->transform()->SetLocalPosition({0.0f, 1.35f, 0.3f});
    rotor->AddComponent<RotorSpin>()->degreesPerSecond = 900.0f;
    Part(rotor->transform(), "Hub", PrimitiveType::Cylinder, {0.0f, 0.0f, 0.0f}, {0.4f, 0.2f, 0.4f}, skid);
    Part(rotor->transform(), "BladeA", PrimitiveType::Box, {0.0f, 0.1f, 0.0f}, {11.0f, 0.06f, 0.35f}, skid);
    Part(rotor->transform(), "BladeB", PrimitiveType::Box, {0.0f, 0.1f, 0.0f}, {0.35f, 0.06f, 11.0f}, skid);
    GameObject* tailRotor = GameObject::Create("TailRotor", heli->transform());
    tailRotor->transform()->SetLocalPosition({0.3f, 0.9f, -5.9f});
    auto* spin = tailRotor->AddComponent<RotorSpin>();
    // The tail blade is thin along x, so turning about that axis keeps it in its own plane beside
    // the fin.
    spin->axis = Vector3::Right();
    spin->degreesPerSecond = 1500.0f;
    Part(tailRotor->transform(), "Blade", PrimitiveType::Box, {0.0f, 0.0f, 0.0f}, {0.05f, 1.6f, 0.2f}, skid);
    return heli;
}

}  // namespace qv
