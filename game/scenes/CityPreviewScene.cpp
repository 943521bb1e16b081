/*
 * Builds a viewing scene in order: sky, fog and sun, then the generated city, then two cameras
 * placed from the city's layout. Register gives Build to the engine under the scene's name. Build
 * ends by attaching a small component that flips between the cameras on a key press, which relies
 * on the street camera starting disabled.
 */
#include "game/scenes/CityPreviewScene.h"

#include <cmath>

#include "game/world/City.h"
#include "game/world/CityBuilder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"

namespace qv {
namespace {

/// C switches between the aerial view and the street view.
class PreviewViewSwitch : public Component {
public:
    Ref<Camera> aerial;
    Ref<Camera> street;

    void Update() override {
        if (!Input::GetKeyDown("c") || !aerial || !street) return;
        // Both cameras are set from the aerial one's state, so after a press exactly one of them
        // is enabled.
        const bool toStreet = aerial->enabled();
        aerial->SetEnabled(!toStreet);
        street->SetEnabled(toStreet);
    }
};

}  // namespace

void CityPreviewScene::Register() { Engine::Get().RegisterScene(kName, &CityPreviewScene::Build); }

void CityPreviewScene::Build(Scene& /*scene*/) {
    // Shared by the sky gradient and the fog, so distant buildings fade into the sky without a
    // visible edge.
    const Color haze(0.74f, 0.8f, 0.88f);
    RenderSettings::SetSkybox(Material::SkyGradient(Color(0.24f, 0.44f, 0.78f), haze, haze));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(haze);
    RenderSettings::SetFogStartDistance(250.0f);
    RenderSettings::SetFogEndDistance(2600.0f);
    RenderSettings::SetAmbientLight(Color(0.42f, 0.44f, 0.5f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({42.0f, -35.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(Color(1.0f, 0.95f, 0.86f));
    light->SetIntensity(1.1f);
    light->SetShadows(LightShadows::Soft);

    CitySettings settings;
    City* city = CityBuilder::Build(nullptr, settings, kSeed);
    // Both cameras are placed from the layout, so without a city there is nothing to aim them at.
    if (!city) return;
    const CityLayout& layout = city->layout();

    GameObject* aerial = GameObject::Create("Main Camera");
    aerial->SetTag("MainCamera");
    const Vector3 over{layout.bounds.center().x + 150.0f, 420.0f, layout.bounds.maxZ + 260.0f};
    aerial->transform()->SetPosition(over);
    aerial->transform()->LookAt(layout.islandCenter + Vector3{0.0f, 0.0f, 350.0f});
    auto* aerialCamera = aerial->AddComponent<Camera>();
    aerialCamera->SetFarClipPlane(4000.0f);
    aerialCamera->SetNearClipPlane(1.0f);

    // Street level: on a pavement near the centre, looking along the street.
    const Vector3 spawn = layout.spawnPoints[static_cast<std::size_t>(city->NearestSpawnPoint(Vector3::Zero()))];
    const CityJunction& j = layout.junctions[static_cast<std::size_t>(city->NearestJunction(spawn))];
    GameObject* street = GameObject::Create("StreetCamera");
    // Half the road width plus 3 m puts the eye beside the road, not on it: for a 12 m road the
    // offset from the junction is 9 m in x and -15 m in z.
    const Vector3 eye = j.position + Vector3{0.5f * layout.roadWidth + 3.0f, 1.7f, -0.5f * layout.roadWidth - 9.0f};
    street->transform()->SetPosition(eye);
    // LookAt takes a point, so the viewing direction is added to the eye position.
    street->transform()->LookAt(eye + Vector3{-0.35f, 0.08f, 1.0f});
    auto* streetCamera = street->AddComponent<Camera>();
    streetCamera->SetFarClipPlane(2500.0f);
    streetCamera->SetEnabled(false);

    auto* views = aerial->AddComponent<PreviewViewSwitch>();
    views->aerial = aerialCamera;
    views->street = streetCamera;
}

}  // namespace qv
