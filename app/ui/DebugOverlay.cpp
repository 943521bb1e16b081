/*
 * Feeds every frame time to the frame meter and, while the panel is switched on, prints its text
 * with the render counts and engine state in a small ImGui window that takes no input.
 */
#include "app/ui/DebugOverlay.h"

#include <imgui.h>

#include "app/render/SceneRenderer.h"
#include "platform/core/Engine.h"
#include "platform/time/Time.h"

namespace qv {

void DebugOverlay::Draw(double frameSeconds, const RenderStats& stats) {
    // Runs before the visibility test, so the meter has no gap when the panel is switched on.
    m_fps.Update(static_cast<float>(frameSeconds));
    if (!m_visible) return;
    // Counted afresh by walking the objects, a cost paid only while the panel shows.
    int objects = 0;
    Engine::Get().ForEachObject([&](GameObject&) { ++objects; }, true);
    const Scene* scene = Engine::Get().activeScene();
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("debug", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs |
                     ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing);
    ImGui::Text("frame %s", m_fps.Text().c_str());
    ImGui::Text("draw calls %d, instances %d, culled %d", stats.drawCalls, stats.instances, stats.culled);
    ImGui::Text("objects %d", objects);
    ImGui::Text("time scale %.2f", static_cast<double>(Time::timeScale()));
    ImGui::Text("scene %s", scene ? scene->name().c_str() : "(none)");
    ImGui::End();
}

}  // namespace qv
