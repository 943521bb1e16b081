#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/render/Renderer.h"

namespace qv {

/// Feeds the main camera's position to a line's shared material ("_PlayerPosition")
/// every frame, for beam shaders that shade by the viewer's place.
class LineRendererShader : public Component {
public:
    /// For whoever sets the scene up.
    std::string description =
        "THIS SCRIPT GETS THE LINE RENDERER MATERIAL AND ADDS OUT MAIN CAMERA POSITION TO THE SHADER TO WORK PROPERLY";
    /// The object tagged "MainCamera", found at start.
    Ref<GameObject> mainCamera;
    /// The renderer on the same object.
    Ref<Renderer> render;

    void Start() override;
    void Update() override;
};

}  // namespace qv
