#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Texture.h"

namespace qv {

/// Flips a beam's or rope's line through a strip of texture frames, `fps` frames a
/// second: each time a frame's worth of time has gathered it shows the next frame
/// and starts counting afresh (what was left over is dropped).
class linecontroller : public Component {
public:
    /// The line renderer on the same object, taken at wake.
    Ref<qv::LineRenderer> LineRenderer;
    /// The animation frames.
    std::vector<std::shared_ptr<Texture>> textures;
    /// Index of the frame shown.
    int animationstep = 0;
    /// frames per second
    float fps = 30.0f;
    /// seconds gathered towards the next frame
    float fpscounter = 0.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace qv
