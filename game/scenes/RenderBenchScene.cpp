/*
 * Builds a static benchmark city: it sets the global render settings, then places a sun, a tagged
 * camera, a ground box and a grid of blocks that share one wall material. Register only hands
 * Build to the engine under kName, and Build leaves its scene argument unused.
 */
#include "game/scenes/RenderBenchScene.h"

#include "game/assets/PropBuilder.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"

namespace qv {

void RenderBenchScene::Register() { Engine::Get().RegisterScene(kName, &RenderBenchScene::Build); }

void RenderBenchScene::Build(Scene& /*scene*/) {
    RenderSettings::SetSkybox(
        Material::SkyGradient(Color(0.22f, 0.42f, 0.78f), Color(0.78f, 0.84f, 0.9f), Color(0.4f, 0.38f, 0.35f)));
    RenderSettings::SetFog(true);
    RenderSettings::SetFogMode(FogMode::Linear);
    RenderSettings::SetFogColor(Color(0.78f, 0.84f, 0.9f));
    RenderSettings::SetFogStartDistance(150.0f);
    // Linear fog is complete at 1400 m, well inside the camera's 2500 m far plane, so distant
    // blocks fade out before they could be clipped.
    RenderSettings::SetFogEndDistance(1400.0f);
    RenderSettings::SetAmbientLight(Color(0.38f, 0.4f, 0.45f));

    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Light>();
    light->SetType(LightType::Directional);
    light->SetColor(Color(1.0f, 0.96f, 0.88f));
    light->SetShadows(LightShadows::Soft);

    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    // Midway between the block columns at x = 770 and x = 805, in line with the gap between them.
    cameraObject->transform()->SetPosition({787.5f, 2.0f, -60.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetFarClipPlane(2500.0f);

    GameObject* ground = PropBuilder::Part(nullptr, "Ground", PrimitiveType::Box, {780.0f, -0.5f, 780.0f},
                                           {2000.0f, 1.0f, 2000.0f}, PropBuilder::Lit(Color(0.32f, 0.34f, 0.3f)));
    // Nothing lies under the ground for it to shade; in the sun's map it would only fill every texel.
    ground->GetComponent<MeshRenderer>()->SetCastShadows(false);
    const auto wall = PropBuilder::Lit(Color(0.62f, 0.6f, 0.57f));
    for (int i = 0; i < kBlocks; ++i) {
        // Half the block's height, used as its centre's y too, so each base rests at 0, the
        // ground's top. Block 100 has h = 10 + 5 * 2 = 20, stands 40 m tall and lands in column
        // 10, row 2, at x = 350, z = 70.
        const float h = 10.0f + 5.0f * static_cast<float>(i % 7);
        PropBuilder::Part(nullptr, "Block", PrimitiveType::Box,
                          {35.0f * static_cast<float>(i % 45), h, 35.0f * static_cast<float>(i / 45)},
                          {16.0f, 2.0f * h, 16.0f}, wall);
    }
}

}  // namespace qv
