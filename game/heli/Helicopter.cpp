/*
 * Assembles the helicopter from primitive shapes, fits the follow camera to its rig and lays out
 * the flight buttons. Build makes the model first, then the boarding zone, exit point, seat and
 * eye, then the components on the root, all inside one engine batch. The order of the children is
 * part of the contract, because boarding code finds the exit point by index. Flight, propellers
 * and buttons start switched off.
 */
#include "game/heli/Helicopter.h"

#include <string>

#include "game/assets/PropBuilder.h"
#include "game/assets/RotorSpin.h"
#include "game/heli/Ballon_Spider.h"
#include "game/heli/DroneCamera.h"
#include "game/heli/DroneMovementScript.h"
#include "game/heli/DronePropellers.h"
#include "game/heli/HeliControls.h"
#include "game/world/Layers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/services/Log.h"

namespace qv {
namespace {

using P = PrimitiveType;

/// metres from the ground to the bottom of the hull
constexpr float kHullBottom = 0.45f;

// Created on first use and then shared, so changing this material changes the glass of each
// helicopter.
std::shared_ptr<Material> Glass() {
    static const std::shared_ptr<Material> glass = [] {
        auto m = Material::Create(ShaderKind::Transparent, "HeliGlass");
        m->SetColor(Color(0.45f, 0.65f, 0.8f, 0.35f));
        m->SetFloat("_Glossiness", 0.95f);
        return m;
    }();
    return glass;
}

// Returns the part it was given, so the call can wrap PropBuilder::Part and still be chained.
GameObject* Solid(GameObject* part) {
    part->AddComponent<BoxCollider>();
    return part;
}

// Recurses through the children, so parts nested under the rotors get the layer as well.
void SetLayerDeep(GameObject* object, int layer) {
    object->SetLayer(layer);
    for (const auto& child : object->children()) SetLayerDeep(child.get(), layer);
}

// Hands back both spinners, the main one as the result and the tail one through the reference, for
// Build to wire into DronePropellers.
RotorSpin* BuildModel(GameObject* root, RotorSpin*& tailSpin) {
    // Has to be the root's first child; adding another before it would shift the exit point's
    // index.
    GameObject* model = GameObject::Create("Model", root->transform());
    Transform* m = model->transform();
    const auto paint = PropBuilder::Lit(Color(0.12f, 0.3f, 0.55f), 0.6f);
    const auto trim = PropBuilder::Lit(Color(0.92f, 0.92f, 0.9f), 0.5f);
    const auto metal = PropBuilder::Lit(Color(0.18f, 0.18f, 0.2f), 0.4f);

    // Hull: a rounded lower body under a glass canopy, the engine housing behind the mast.
    Solid(PropBuilder::Part(m, "Hull", P::Sphere, {0.0f, 1.25f, 0.2f}, {2.3f, 1.6f, 4.2f}, paint))
        ->GetComponent<BoxCollider>()
        ->SetSize({0.85f, 0.9f, 0.9f});
    PropBuilder::Part(m, "Canopy", P::Sphere, {0.0f, 1.85f, 0.75f}, {2.0f, 1.6f, 2.9f}, Glass());
    PropBuilder::Part(m, "Stripe", P::Box, {0.0f, 1.15f, 0.2f}, {2.32f, 0.12f, 3.2f}, trim);
    PropBuilder::Part(m, "Engine", P::Box, {0.0f, 2.3f, -0.9f}, {1.3f, 0.7f, 2.0f}, paint);
    PropBuilder::Part(m, "Mast", P::Cylinder, {0.0f, 2.75f, -0.2f}, {0.25f, 0.25f, 0.25f}, metal);

    // Tail boom, fin and stabiliser.
    Solid(PropBuilder::Part(m, "TailBoom", P::Box, {0.0f, 1.75f, -3.9f}, {0.45f, 0.45f, 4.6f}, paint));
    PropBuilder::Part(m, "Fin", P::Box, {0.0f, 2.45f, -6.05f}, {0.15f, 1.4f, 0.8f}, paint);
    PropBuilder::Part(m, "Stabiliser", P::Box, {0.0f, 1.8f, -5.6f}, {1.8f, 0.1f, 0.5f}, trim);

    // Skids: the body rests on these.
    for (float x : {-1.0f, 1.0f}) {
        // Centred at 0.06 with a height of 0.12, so the underside lies at 0, level with the root's
        // origin on the ground.
        Solid(PropBuilder::Part(m, "Skid", P::Box, {x, 0.06f, 0.2f}, {0.14f, 0.12f, 3.8f}, metal));
        for (float z : {-0.8f, 1.2f}) {
            // Struts run from 0.05 to 0.55, overlapping the skid's top at 0.12, and stand 1 m
            // before and behind the skid's middle at z 0.2.
            PropBuilder::Part(m, "Strut", P::Box, {x * 0.85f, 0.3f, z}, {0.08f, 0.5f, 0.08f}, metal);
        }
    }

    // An empty parent at the top of the mast, so turning this one object carries the hub and both
    // blades round.
    GameObject* mainRotor = GameObject::Create("MainRotor", m);
    mainRotor->transform()->SetLocalPosition({0.0f, 2.95f, -0.2f});
    PropBuilder::Part(mainRotor->transform(), "Hub", P::Cylinder, {0.0f, 0.0f, 0.0f}, {0.45f, 0.12f, 0.45f}, metal);
    // Each box passes through the hub and forms two opposite blades, so the crossed pair looks
    // like four, each reaching 5.25 m out.
    PropBuilder::Part(mainRotor->transform(), "BladeA", P::Box, {0.0f, 0.08f, 0.0f}, {10.5f, 0.05f, 0.32f}, metal);
    PropBuilder::Part(mainRotor->transform(), "BladeB", P::Box, {0.0f, 0.08f, 0.0f}, {0.32f, 0.05f, 10.5f}, metal);
    auto* mainSpin = mainRotor->AddComponent<RotorSpin>();

    GameObject* tailRotor = GameObject::Create("TailRotor", m);
    // Set to one side so the blades, 0.2 m off the centre line, clear the fin, which is only 0.075
    // m thick on that side.
    tailRotor->transform()->SetLocalPosition({0.15f, 2.45f, -6.15f});
    PropBuilder::Part(tailRotor->transform(), "Blade", P::Box, {0.05f, 0.0f, 0.0f}, {0.04f, 1.5f, 0.18f}, metal);
    PropBuilder::Part(tailRotor->transform(), "Blade", P::Box, {0.05f, 0.0f, 0.0f}, {0.04f, 0.18f, 1.5f}, metal);
    tailSpin = tailRotor->AddComponent<RotorSpin>();
    // The tail blades lie in the upright plane along the body, so they must turn about the
    // sideways axis.
    tailSpin->axis = Vector3::Right();
    return mainSpin;
}

}  // namespace

GameObject* Helicopter::Build(Transform* parent, Vector3 at, float yawDegrees) {
    Engine& engine = Engine::Get();
    // Nothing wakes until every part and field is in place.
    engine.BeginBatch();
    GameObject* root = GameObject::Create("Helicopter", parent);
    root->transform()->SetPosition(at);
    root->transform()->SetEulerAngles({0.0f, yawDegrees, 0.0f});

    RotorSpin* tailSpin = nullptr;
    RotorSpin* mainSpin = BuildModel(root, tailSpin);
    // Runs before the boarding zone exists, so the zone keeps the separate layer it gets below.
    SetLayerDeep(root, kLayerVehicle);

    GameObject* zone = GameObject::Create("Boarding_Zone", root->transform());
    zone->SetTag("Enter_Heli");
    zone->SetLayer(kLayerIgnoreRaycast);
    auto* zoneBox = zone->AddComponent<BoxCollider>();
    // As a trigger the volume reports the hero walking in instead of blocking the way.
    zoneBox->SetIsTrigger(true);
    zoneBox->SetCenter({0.0f, 1.5f, -0.8f});
    // With the centre above, this spans z from -6.8 to 5.2 and x from -4 to 4, enough to take in
    // the nose and the whole tail boom.
    zoneBox->SetSize({8.0f, 3.5f, 12.0f});

    // Must stay the third child: Enter_Heli fetches it by index 2, not by name.
    GameObject* exit = GameObject::Create("Heli_Exit_Point", root->transform());
    // Clear of the hull, whose side is at -1.15, yet still inside the boarding zone.
    exit->transform()->SetLocalPosition({-2.6f, 0.0f, 0.6f});

    GameObject* seat = GameObject::Create("Ballon_SpiderMan", root->transform());
    // Works out to a height of 0.25. If the hull part is moved or resized, kHullBottom must be
    // changed by hand to match.
    seat->transform()->SetLocalPosition({0.0f, kHullBottom - 0.2f, 0.95f});

    GameObject* eye = GameObject::Create("Cockpit_View", root->transform());
    // Lies inside the glass canopy.
    eye->transform()->SetLocalPosition({0.0f, 2.05f, 1.35f});

    auto* body = root->AddComponent<Rigidbody>();
    // Enter_Heli lowers this for flight and raises it again for parking.
    body->SetMass(kParkedMass);
    body->SetDrag(0.1f);
    body->SetAngularDrag(1.5f);
    // A low centre of mass lets a dropped helicopter settle back onto its skids.
    body->SetCenterOfMass({0.0f, 0.8f, 0.0f});

    auto* flight = root->AddComponent<DroneMovementScript>();
    // Switched off before the batch ends, so OnEnable waits for boarding and takes the hover
    // altitude then.
    flight->SetEnabled(false);

    auto* sound = root->AddComponent<AudioSource>();
    // Awake in DronePropellers keeps a clip that is already set, so this one stays.
    sound->SetClip(DronePropellers::RotorClip());
    sound->SetLoop(true);
    sound->SetPlayOnAwake(false);
    sound->SetSpatialBlend(1.0f);
    sound->SetMinDistance(12.0f);
    sound->SetMaxDistance(250.0f);

    auto* propellers = root->AddComponent<DronePropellers>();
    propellers->mainRotor = mainSpin;
    propellers->tailRotor = tailSpin;
    // The sound and rotors must be set before EndBatch, because the propellers' Awake already uses
    // them.
    propellers->rotorSound = sound;
    propellers->SetEnabled(false);

    root->AddComponent<Ballon_Spider>()->Ballon_SpiderMan = seat;
    engine.EndBatch();
    return root;
}

void Helicopter::EquipCamera(GameObject* heliCamRig) {
    if (!heliCamRig) {
        Log::Warning(
            "Helicopter::EquipCamera: no helicopter camera rig (Heli_Cam); the helicopter will fly unfollowed");
        return;
    }
    // Makes a repeated call harmless: a rig that has the camera keeps its settings and gets no
    // second one.
    if (heliCamRig->GetComponent<DroneCamera>()) return;
    // Keeps surfaces close to the eye, such as the cockpit's, from being cut away.
    if (auto* camera = heliCamRig->GetComponent<Camera>()) camera->SetNearClipPlane(0.1f);
    auto* follow = heliCamRig->AddComponent<DroneCamera>();
    // Leaves out kLayerVehicle, the layer of the helicopter's own model.
    follow->obstacleMask = LayerMask::Of({kLayerDefault, kLayerCrawlerGround, kLayerProps});
}

std::vector<GameObject*> Helicopter::BuildControls(UiParent parent) {
    struct ControlPlace {
        std::string_view control;
        const char* label;
        Vector2 anchor;
        Vector2 position;
        Vector2 size;
    };
    // The steering columns sit at x 40, 170 and 300, so buttons 120 wide leave gaps of 10;
    // resizing the pad means moving them too.
    const Vector2 pad{120.0f, 120.0f};
    const ControlPlace places[] = {
        {HeliControls::kUp, "UP", UiAnchor::BottomRight, {-40.0f, 200.0f}, {140.0f, 140.0f}},
        {HeliControls::kDown, "DOWN", UiAnchor::BottomRight, {-40.0f, 40.0f}, {140.0f, 140.0f}},
        {HeliControls::kLeft, "LEFT", UiAnchor::BottomLeft, {40.0f, 150.0f}, pad},
        {HeliControls::kRight, "RIGHT", UiAnchor::BottomLeft, {300.0f, 150.0f}, pad},
        {HeliControls::kForward, "FWD", UiAnchor::BottomLeft, {170.0f, 270.0f}, pad},
        {HeliControls::kBack, "BACK", UiAnchor::BottomLeft, {170.0f, 30.0f}, pad},
        {HeliControls::kView, "VIEW", UiAnchor::Right, {-40.0f, 60.0f}, {130.0f, 80.0f}},
    };
    std::vector<GameObject*> buttons;
    // The names are the same constants that DroneMovementScript polls, which ties each flight
    // button to its control.
    for (const ControlPlace& place : places) {
        const std::string control(place.control);
        Button* button = UiFactory::TouchButton(parent, control, UiPlace::At(place.anchor, place.position, place.size),
                                                control, place.label);
        button->gameObject()->SetActive(false);
        buttons.push_back(button->gameObject());
    }
    return buttons;
}

}  // namespace qv
