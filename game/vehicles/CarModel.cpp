/*
 * Assembles a car from primitives under one root object, with the measurements of a CarStyle
 * deciding where each piece goes. Build places the root in the world, then hangs the rest from it
 * in local coordinates: x across, y up from the base, z towards the nose. The pieces that are
 * later repainted, swung or lit are handed back in CarParts. Parked is the short way in, fixed to
 * the first entry of Styles.
 */
#include "game/vehicles/CarModel.h"

#include <algorithm>

#include "game/assets/PropBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"

namespace qv {
namespace {

std::shared_ptr<Material> OwnPaint(const std::string& name, Color color, float gloss) {
    auto material = Material::Create(ShaderKind::Standard, name);
    material->SetColor(color);
    material->SetFloat("_Glossiness", gloss);
    return material;
}

}  // namespace

// Built once, on the first call, and shared by reference after that. The values match CarStyle's
// fields by position, so reordering those fields means reordering every entry here.
const std::vector<CarStyle>& CarModel::Styles() {
    static const std::vector<CarStyle> styles = {
        {"Street Coupe",
         {0.8f, 0.1f, 0.1f},
         {0.75f, 0.75f, 0.78f},
         {1.9f, 0.7f, 4.4f},
         {1.7f, 0.65f, 2.3f},
         0.2f,
         0.76f},
        {"Blue Arrow",
         {0.1f, 0.3f, 0.85f},
         {0.85f, 0.85f, 0.9f},
         {1.95f, 0.55f, 4.7f},
         {1.6f, 0.5f, 1.9f},
         0.4f,
         0.74f},
        {"Sun Runner",
         {0.95f, 0.75f, 0.1f},
         {0.15f, 0.15f, 0.17f},
         {2.0f, 0.6f, 4.2f},
         {1.7f, 0.55f, 2.0f},
         0.3f,
         0.8f},
        {"Forest Ram", {0.1f, 0.6f, 0.25f}, {0.6f, 0.6f, 0.6f}, {2.1f, 0.9f, 4.6f}, {1.9f, 0.8f, 2.5f}, 0.3f, 0.95f},
        {"Ice Cruiser", {0.9f, 0.9f, 0.92f}, {0.3f, 0.55f, 0.9f}, {2.0f, 0.75f, 4.9f}, {1.8f, 0.7f, 2.8f}, 0.1f, 0.8f},
        {"Night Hawk",
         {0.12f, 0.12f, 0.14f},
         {0.95f, 0.6f, 0.1f},
         {2.0f, 0.5f, 4.5f},
         {1.6f, 0.45f, 1.7f},
         0.5f,
         0.78f},
    };
    return styles;
}

CarParts CarModel::Build(const std::string& name, Vector3 base, float yawDegrees, const CarStyle& style, Color body,
                         bool ownPaint) {
    CarParts parts;
    GameObject* car = GameObject::Create(name);
    parts.root = car;
    car->transform()->SetPosition(base);
    car->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});
    // CarPaint::Apply sets colours directly on these two materials, so a car to be repainted needs
    // ownPaint; with the shared kind, other cars of that colour would change with it.
    parts.bodyMat = ownPaint ? OwnPaint(name + "_Body", body, 0.7f) : PropBuilder::Lit(body, 0.7f);
    parts.ringMat = ownPaint ? OwnPaint(name + "_Rims", style.rims, 0.6f) : PropBuilder::Lit(style.rims, 0.6f);

    const Vector3 size = style.bodySize;
    // The wheel radius lifts the body's underside to axle height. Street Coupe: ride is 0.38, so
    // the 0.7 high body is centred at 0.73 and spans 0.38 to 1.08.
    const float ride = style.wheel * 0.5f;
    const float bodyY = ride + size.y * 0.5f;
    Transform* root = car->transform();
    PropBuilder::Part(root, "Body", PrimitiveType::Box, {0.0f, bodyY, 0.0f}, size, parts.bodyMat);
    // The cabin is sunk 0.02 into the top of the body so the two boxes overlap and leave no seam.
    const float cabinY = ride + size.y + style.cabinSize.y * 0.5f - 0.02f;
    PropBuilder::Part(root, "Cabin", PrimitiveType::Box, {0.0f, cabinY, -style.cabinBack}, style.cabinSize,
                      PropBuilder::Lit(Color(0.15f, 0.2f, 0.28f), 0.9f));

    // Doors hang on hinges at their front edge, just outside the body's flank.
    const float doorLength = std::min(1.3f, style.cabinSize.z * 0.6f);
    // Street Coupe: the cabin's front is at -0.2 + 1.15 = 0.95, so the hinge sits at 0.85 and its
    // 1.3 long door reaches back to -0.45.
    const float hingeZ = -style.cabinBack + style.cabinSize.z * 0.5f - 0.1f;
    for (int side : {-1, 1}) {
        GameObject* hinge = GameObject::Create(side < 0 ? "Door_L" : "Door_R", root);
        hinge->transform()->SetLocalPosition({static_cast<float>(side) * (size.x * 0.5f + 0.03f), bodyY, hingeZ});
        // Centred half a length behind the hinge, which puts the turning axis on the panel's front
        // edge instead of its middle.
        PropBuilder::Part(hinge->transform(), "Panel", PrimitiveType::Box, {0.0f, 0.0f, -doorLength * 0.5f},
                          {0.06f, size.y * 0.85f, doorLength}, parts.bodyMat);
        PropBuilder::Part(hinge->transform(), "Window", PrimitiveType::Box,
                          {0.0f, size.y * 0.45f + style.cabinSize.y * 0.4f, -doorLength * 0.5f},
                          {0.04f, style.cabinSize.y * 0.75f, doorLength * 0.9f},
                          PropBuilder::Lit(Color(0.15f, 0.2f, 0.28f), 0.9f));
        (side < 0 ? parts.leftDoor : parts.rightDoor) = hinge->transform();
    }

    const auto tyre = PropBuilder::Lit(Color(0.06f, 0.06f, 0.06f));
    const float axleX = size.x * 0.5f - 0.05f;
    const float axleZ = size.z * 0.5f - style.wheel * 0.8f;
    for (float x : {-axleX, axleX}) {
        for (float z : {-axleZ, axleZ}) {
            GameObject* wheel = PropBuilder::Part(root, "Wheel", PrimitiveType::Cylinder, {x, ride, z},
                                                  {style.wheel, 0.15f, style.wheel}, tyre);
            // The cylinder's round faces look along y, so a quarter turn about z lays its axis
            // across the car.
            wheel->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
            // The smaller rim is moved outwards so it stands clear of the tyre's outer face.
            const float out = x < 0.0f ? -0.02f : 0.02f;
            GameObject* rim = PropBuilder::Part(root, "Rim", PrimitiveType::Cylinder, {x + out, ride, z},
                                                {style.wheel * 0.6f, 0.16f, style.wheel * 0.6f}, parts.ringMat);
            rim->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
        }
    }
    // Just past the end of the body, so the thin lamp boxes stick out instead of being buried; the
    // tail uses the same distance negated.
    const float nose = size.z * 0.5f + 0.01f;
    const float lampY = ride + size.y * 0.6f;
    const auto lamp = PropBuilder::Glow(Color(1.0f, 1.0f, 0.85f));
    PropBuilder::Part(root, "HeadlightL", PrimitiveType::Box, {-size.x * 0.32f, lampY, nose}, {0.4f, 0.2f, 0.05f},
                      lamp);
    PropBuilder::Part(root, "HeadlightR", PrimitiveType::Box, {size.x * 0.32f, lampY, nose}, {0.4f, 0.2f, 0.05f}, lamp);
    PropBuilder::Part(root, "TailLights", PrimitiveType::Box, {0.0f, lampY + 0.05f, -nose},
                      {size.x * 0.84f, 0.15f, 0.05f}, PropBuilder::Glow(Color(0.9f, 0.05f, 0.05f)));

    // Switched on by whoever shows the car: two beams ahead and a red glow behind.
    GameObject* lights = GameObject::Create("Lights", root);
    for (float x : {-size.x * 0.32f, size.x * 0.32f}) {
        GameObject* beam = GameObject::Create("Beam", lights->transform());
        beam->transform()->SetLocalPosition({x, lampY, nose + 0.1f});
        beam->transform()->SetLocalEulerAngles({8.0f, 0.0f, 0.0f});
        auto* light = beam->AddComponent<Light>();
        light->SetType(LightType::Spot);
        light->SetColor(Color(1.0f, 0.95f, 0.8f));
        light->SetIntensity(2.5f);
        light->SetRange(14.0f);
        light->SetSpotAngle(50.0f);
        // Hung from the beam, the glare goes on and off with it, unlike the lamp boxes, which hang
        // from the root.
        PropBuilder::Part(beam->transform(), "Glare", PrimitiveType::Sphere, {0.0f, 0.0f, 0.0f}, {0.3f, 0.2f, 0.1f},
                          PropBuilder::Glow(Color(1.0f, 1.0f, 0.95f)));
    }
    GameObject* rear = GameObject::Create("Rear", lights->transform());
    rear->transform()->SetLocalPosition({0.0f, lampY, -nose - 0.5f});
    auto* glow = rear->AddComponent<Light>();
    glow->SetColor(Color(1.0f, 0.1f, 0.05f));
    glow->SetIntensity(1.5f);
    glow->SetRange(4.0f);
    lights->SetActive(false);
    parts.lights = lights;
    return parts;
}

// Only the root is returned, so a caller that needs the doors or lamps should use Build.
GameObject* CarModel::Parked(const std::string& name, Vector3 base, float yawDegrees, Color body) {
    return Build(name, base, yawDegrees, Styles().front(), body).root;
}

}  // namespace qv
