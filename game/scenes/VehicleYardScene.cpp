/*
 * Builds an open yard for viewing vehicles: sky and sun first, then the ground, two rows of
 * vehicles and the camera. Register hands Build to the engine under kName, and Build creates its
 * objects without using the scene argument. Both rows are laid out with one running x position, 4
 * units per vehicle.
 */
#include "game/scenes/VehicleYardScene.h"

#include "game/assets/PropBuilder.h"
#include "game/vehicles/VehicleTemplates.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Colliders.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace qv {

void VehicleYardScene::Register() { Engine::Get().RegisterScene(kName, &VehicleYardScene::Build); }

void VehicleYardScene::Build(Scene& /*scene*/) {
    RenderSettings::SetSkybox(
        Material::SkyGradient(Color(0.2f, 0.4f, 0.78f), Color(0.8f, 0.85f, 0.92f), Color(0.35f, 0.34f, 0.32f)));
    RenderSettings::SetAmbientLight(Color(0.45f, 0.46f, 0.5f));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(Color(1.0f, 0.96f, 0.88f));
    light->SetShadows(LightShadows::Soft);

    // The box is 1 unit thick and centred at y = -0.5, so its top lies at y = 0, just under the
    // vehicles placed at y = 0.3.
    GameObject* ground = PropBuilder::Part(nullptr, "Ground", PrimitiveType::Box, {0.0f, -0.5f, 0.0f},
                                           {200.0f, 1.0f, 200.0f}, PropBuilder::Lit(Color(0.33f, 0.33f, 0.35f)));
    ground->AddComponent<BoxCollider>();

    GameObject* yard = GameObject::Create("Yard");
    const std::vector<Prefab> traffic = VehicleTemplates::Usable(VehicleTemplates::TrafficVehicleTemplates());
    float x = 0.0f;
    for (const Prefab& prefab : traffic) {
        Instantiate(prefab, {x, 0.3f, 0.0f}, Quaternion::Euler(0.0f, 200.0f, 0.0f), yard->transform());
        x += 4.0f;
    }
    x = 0.0f;
    for (int look = 0; look < VehicleTemplates::CarLookCount(); ++look) {
        Instantiate(VehicleTemplates::ParkedCarTemplate(look, Color(0.85f, 0.6f, 0.1f)), {x, 0.3f, 8.0f},
                    Quaternion::Euler(0.0f, 160.0f, 0.0f), yard->transform());
        x += 4.0f;
    }
    // x still holds the next free slot after the loop: with three car looks at 0, 4 and 8, the
    // bike goes to 12.
    Instantiate(VehicleTemplates::ParkedBikeTemplate(), {x, 0.3f, 8.0f}, Quaternion::Euler(0.0f, 160.0f, 0.0f),
                yard->transform());

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform()->SetPosition({-3.5f, 2.6f, -6.0f});
    cameraObject->transform()->LookAt(Vector3(2.0f, 0.8f, 2.0f));
    // The farthest ground corner is about 148 units from the camera, so 400 keeps the whole yard
    // in view range.
    cameraObject->AddComponent<Camera>()->SetFarClipPlane(400.0f);
    cameraObject->AddComponent<AudioListener>();
}

}  // namespace qv
