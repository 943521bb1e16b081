/*
 * Looks up the renderer and camera once in Start, then each Update writes the camera's position
 * into the shared material, so other renderers using that material see the same value.
 */
#include "game/weapons/LineRendererShader.h"

#include "platform/math/Vector4.h"

namespace qv {

void LineRendererShader::Start() {
    render = GetComponent<Renderer>();
    mainCamera = GameObject::FindWithTag("MainCamera");
}

void LineRendererShader::Update() {
    Renderer* renderer = render.Get();
    GameObject* camera = mainCamera.Get();
    if (!renderer || !camera) return;
    auto material = renderer->sharedMaterial();
    if (!material) return;
    const Vector3 p = camera->transform()->position();
    material->SetVector("_PlayerPosition", Vector4(p.x, p.y, p.z, 0.0f));
}

}  // namespace qv
