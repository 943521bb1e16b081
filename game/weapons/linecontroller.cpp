/*
 * Update steps the line's texture on a timer, using the renderer cached in Awake.
 */
#include "game/weapons/linecontroller.h"

#include "platform/core/GameObject.h"
#include "platform/time/Time.h"

namespace qv {

void linecontroller::Awake() { LineRenderer = GetComponent<qv::LineRenderer>(); }

void linecontroller::Update() {
    fpscounter += Time::deltaTime();
    // An fps of 0 makes this threshold infinite, so the frame stays put.
    if (fpscounter < 1.0f / fps) return;
    animationstep += 1;
    if (animationstep >= static_cast<int>(textures.size())) animationstep = 0;
    fpscounter = 0.0f;
    qv::LineRenderer* line = LineRenderer.Get();
    if (!line || textures.empty()) return;
    line->material()->SetTexture("_MainTex", textures[static_cast<std::size_t>(animationstep)]);
}

}  // namespace qv
