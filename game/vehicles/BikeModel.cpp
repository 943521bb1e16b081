/*
 * Assembles a motorbike from primitive shapes under a new root object and returns handles to the
 * root, both wheel pivots and the lights. Heights build on the wheel radius, so y = 0 is where the
 * tyres touch the ground, and lengths at the front build on half the wheelbase, with +z forward.
 */
#include "game/vehicles/BikeModel.h"

#include "game/assets/PropBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"

namespace qv {
namespace {

// Returns an unrotated pivot at the axle, one radius above the ground. The quarter turn that lays
// the cylinders on their side sits on the tyre and rim instead, so a caller can steer and spin the
// pivot about plain axes.
GameObject* Wheel(Transform* root, const char* name, float z, const std::shared_ptr<Material>& rim) {
    GameObject* pivot = GameObject::Create(name, root);
    pivot->transform()->SetLocalPosition({0.0f, BikeModel::kWheelRadius, z});
    const float d = BikeModel::kWheelRadius * 2.0f;
    GameObject* tyre = PropBuilder::Part(pivot->transform(), "Tyre", PrimitiveType::Cylinder, {0.0f, 0.0f, 0.0f},
                                         {d, 0.07f, d}, PropBuilder::Lit(Color(0.06f, 0.06f, 0.06f)));
    tyre->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    // Slightly thicker than the tyre (0.08 against 0.07), so the rim's faces stand clear of the
    // tyre's instead of being hidden inside it.
    GameObject* hub = PropBuilder::Part(pivot->transform(), "Rim", PrimitiveType::Cylinder, {0.0f, 0.0f, 0.0f},
                                        {d * 0.62f, 0.08f, d * 0.62f}, rim);
    hub->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    return pivot;
}

}  // namespace

BikeParts BikeModel::Build(const std::string& name, Color paint) {
    BikeParts parts;
    GameObject* bike = GameObject::Create(name);
    parts.root = bike;
    Transform* root = bike->transform();
    // Each of these materials is shared by several parts.
    const auto body = PropBuilder::Lit(paint, 0.7f);
    const auto metal = PropBuilder::Lit(Color(0.7f, 0.7f, 0.72f), 0.6f);
    const auto dark = PropBuilder::Lit(Color(0.1f, 0.1f, 0.11f), 0.3f);
    const float r = kWheelRadius;
    PropBuilder::Part(root, "Frame", PrimitiveType::Box, {0.0f, r + 0.2f, 0.0f}, {0.22f, 0.3f, 1.1f}, dark);
    PropBuilder::Part(root, "Engine", PrimitiveType::Box, {0.0f, r + 0.05f, 0.05f}, {0.32f, 0.3f, 0.45f}, metal);
    PropBuilder::Part(root, "Tank", PrimitiveType::Box, {0.0f, r + 0.48f, 0.22f}, {0.34f, 0.22f, 0.5f}, body);
    PropBuilder::Part(root, "Seat", PrimitiveType::Box, {0.0f, r + 0.45f, -0.3f}, {0.28f, 0.1f, 0.6f}, dark);
    PropBuilder::Part(root, "Tail", PrimitiveType::Box, {0.0f, r + 0.42f, -0.68f}, {0.24f, 0.12f, 0.3f}, body);
    GameObject* fork = PropBuilder::Part(root, "Fork", PrimitiveType::Box, {0.0f, r + 0.3f, kHalfBase - 0.12f},
                                         {0.12f, 0.7f, 0.08f}, metal);
    // Tilts the fork's top back towards the bars, which sit 0.16 behind its centre.
    fork->transform()->SetLocalEulerAngles({-20.0f, 0.0f, 0.0f});
    PropBuilder::Part(root, "Bars", PrimitiveType::Box, {0.0f, r + 0.68f, kHalfBase - 0.28f}, {0.7f, 0.05f, 0.05f},
                      dark);
    // Shared by the headlight and its beam; move them together through these two values.
    const float lampZ = kHalfBase - 0.05f;
    const float lampY = r + 0.55f;
    PropBuilder::Part(root, "Headlight", PrimitiveType::Sphere, {0.0f, lampY, lampZ}, {0.18f, 0.18f, 0.1f},
                      PropBuilder::Glow(Color(1.0f, 1.0f, 0.85f)));
    PropBuilder::Part(root, "TailLight", PrimitiveType::Box, {0.0f, r + 0.45f, -0.84f}, {0.16f, 0.06f, 0.03f},
                      PropBuilder::Glow(Color(0.9f, 0.05f, 0.05f)));
    parts.frontWheel = Wheel(root, "Wheel_F", kHalfBase, metal);
    parts.rearWheel = Wheel(root, "Wheel_R", -kHalfBase, metal);

    // Groups both light sources under one object, so a single switch works them. The glowing
    // headlight and tail light shapes hang on the root and stay visible either way.
    GameObject* lights = GameObject::Create("Lights", root);
    GameObject* beam = GameObject::Create("Beam", lights->transform());
    // Starts 0.1 ahead of the headlight's centre, outside the shape, which is only 0.1 deep.
    beam->transform()->SetLocalPosition({0.0f, lampY, lampZ + 0.1f});
    // Dips the beam 8 degrees towards the road.
    beam->transform()->SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
    auto* light = beam->AddComponent<Light>();
    light->SetType(LightType::Spot);
    light->SetColor(Color(1.0f, 0.95f, 0.8f));
    light->SetIntensity(2.2f);
    light->SetRange(12.0f);
    light->SetSpotAngle(45.0f);
    GameObject* rear = GameObject::Create("Rear", lights->transform());
    // Level with the tail light but 0.36 behind it, so the red glow also falls on the bike's rear.
    rear->transform()->SetLocalPosition({0.0f, r + 0.45f, -1.2f});
    auto* glow = rear->AddComponent<Light>();
    glow->SetColor(Color(1.0f, 0.1f, 0.05f));
    glow->SetIntensity(1.2f);
    glow->SetRange(3.0f);
    // The bike is handed over with its lights off; the caller turns them on through
    // `parts.lights`.
    lights->SetActive(false);
    parts.lights = lights;
    return parts;
}

}  // namespace qv
